// Making dimension elements in the factory's document, and the factory
// kept beside the document for as long as it lives.
#include "host/dimensions/dimension_factory.h"

#include <memory>

#include "host/basekit/failure_injection.h"
#include "host/dimensions/dimension_recompute.h"
#include "host/styles/style_manager.h"
#include "host/zassoc/objects.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// The document owns what it keeps beside itself as its filing observers;
// the factory is one, so that overrides set on it hold for the document's
// every caller. It wants no news of filings.
class FactoryKeeper final : public FilingObserver {
 public:
  explicit FactoryKeeper(ComPtr<DimensionFactory> factory) : factory_(std::move(factory)) {}
  // A caller may hold the factory longer than the document lives, so it is told before the keeper
  // lets go; Make answers E_FAIL once document_ is null.
  ~FactoryKeeper() override { factory_->Orphan(); }
  void ObjectFiled(IUnknown*) override {}
  void ObjectRemoved(IUnknown*) override {}
  DimensionFactory& factory() const { return *factory_.Get(); }

 private:
  ComPtr<DimensionFactory> factory_;
};

// Make tries the kinds of a list in order and keeps the first that measures the element, so arc
// length comes up only where a plain length is refused.
constexpr DimensionKind kLinearKinds[] = {DimensionKind::kLength, DimensionKind::kArcLength};
constexpr DimensionKind kAngularKinds[] = {DimensionKind::kLineAngle, DimensionKind::kArcSweep};
constexpr DimensionKind kRadialKinds[] = {DimensionKind::kRadius};
constexpr DimensionKind kSecondRadialKinds[] = {DimensionKind::kSecondRadius};
constexpr DimensionKind kDiameterKinds[] = {DimensionKind::kDiameter};
constexpr DimensionKind kDistanceKinds[] = {DimensionKind::kDistance};
constexpr DimensionKind kAngleBetweenKinds[] = {DimensionKind::kAngleBetween};
constexpr DimensionKind kThreeElementKinds[] = {DimensionKind::kThreeElementAngle};

Point2d PickPoint(DimPick pick) { return Point2d{pick.x, pick.y}; }

}  // namespace

// One factory serves each document: the keeper found among the filing observers gives it back, and
// only the first call makes one. What is set on it, overrides and options, is therefore shared by
// those who ask for the factory.
ComPtr<IUnknown> DimensionFactory::CreateFor(Document& document) {
  for (const std::unique_ptr<FilingObserver>& observer : document.filingObservers()) {
    if (const auto* keeper = dynamic_cast<const FactoryKeeper*>(observer.get())) {
      return ComPtr<IUnknown>::Share(keeper->factory().Unknown());
    }
  }
  auto factory = ComPtr<DimensionFactory>::Adopt(new DimensionFactory(document));
  // Taken before `factory` is moved into the keeper, which leaves it empty.
  ComPtr<IUnknown> answer = ComPtr<IUnknown>::Share(factory->Unknown());
  document.AddFilingObserver(std::make_unique<FactoryKeeper>(std::move(factory)));
  return answer;
}

HRESULT DimensionFactory::Make(std::span<const DimensionKind> kinds, std::span<const DimensionOperand> operands,
                               const char* call, IUnknown** dimension) {
  if (dimension != nullptr) *dimension = nullptr;
  if (const HRESULT injected = InjectedFailure(call); FAILED(injected)) return injected;
  if (document_ == nullptr) return E_FAIL;
  for (const DimensionOperand& operand : operands) {
    if (operand.element == nullptr) return E_POINTER;
    // Only what is filed here, itself or through its owner, can be kept up
    // to date and saved with the dimension.
    const ElementBase* holder = FiledHolderOf(operand.element);
    // An element of another document is refused because a dimension is saved with ids alone, and
    // after loading TakeBackElements looks them up in a single document.
    if (holder == nullptr || holder->document() != document_) return E_INVALIDARG;
  }
  ComPtr<DimensionElement> made = DimensionElement::Create();
  // Without an active style the element keeps the block it was built with, that of a new style.
  if (const DimensionStyle* style = document_->styleManager().activeDimensionStyle()) made->SetParameters(style->block());
  made->SetCreationOptions(options_);
  // The starting value answers for an empty list of kinds. Trying again on the same object works
  // because Dimension changes nothing when it fails.
  HRESULT measured = E_INVALIDARG;
  for (DimensionKind kind : kinds) {
    measured = made->Dimension(kind, operands);
    if (SUCCEEDED(measured)) break;
  }
  if (FAILED(measured)) return measured;
  if (const HRESULT filed = document_->AddObject(made->Unknown(), nullptr, nullptr, nullptr); FAILED(filed)) {
    return filed;
  }
  // The dimension is already filed at this point, so a failure has to be undone by hand: first its
  // association object, then its entry in the document. Otherwise the document would keep a
  // dimension the caller was told had failed.
  if (const HRESULT related = RelateDimension(made->Unknown()); FAILED(related)) {
    RemoveAssocObject(made->Unknown());
    document_->RemoveElement(made->Unknown());
    return related;
  }
  // Passes the reference `made` holds on to the caller, who must release it. With a null
  // `dimension` the element is made and filed all the same, and `made` just drops its reference.
  if (dimension != nullptr) *dimension = made.Detach()->Unknown();
  return S_OK;
}

HRESULT DimensionFactory::MakeOne(std::span<const DimensionKind> kinds, IUnknown* element, const char* call,
                                  IUnknown** dimension) {
  // No pick comes with these calls, so the origin stands in; it is kept and saved like any other,
  // since each element needs one.
  const DimensionOperand operand{element, Point2d{0.0, 0.0}};
  return Make(kinds, std::span(&operand, 1), call, dimension);
}

HRESULT DimensionFactory::CreateLinearDimension(IUnknown* element, IUnknown** dimension) {
  return MakeOne(kLinearKinds, element, "IZDimensionFactory::CreateLinearDimension", dimension);
}

HRESULT DimensionFactory::CreateAngularDimension(IUnknown* element, IUnknown** dimension) {
  return MakeOne(kAngularKinds, element, "IZDimensionFactory::CreateAngularDimension", dimension);
}

HRESULT DimensionFactory::CreateRadialDimension(IUnknown* element, IUnknown** dimension) {
  return MakeOne(kRadialKinds, element, "IZDimensionFactory::CreateRadialDimension", dimension);
}

HRESULT DimensionFactory::CreateSecondRadialDimension(IUnknown* element, IUnknown** dimension) {
  return MakeOne(kSecondRadialKinds, element, "IZDimensionFactory::CreateSecondRadialDimension", dimension);
}

HRESULT DimensionFactory::CreateDiameterDimension(IUnknown* element, IUnknown** dimension) {
  return MakeOne(kDiameterKinds, element, "IZDimensionFactory::CreateDiameterDimension", dimension);
}

HRESULT DimensionFactory::CreateDistanceBetween(IUnknown* first, DimPick firstPick, LONG firstFlag, IUnknown* second,
                                                DimPick secondPick, LONG secondFlag, IUnknown** dimension) {
  const DimensionOperand operands[] = {{first, PickPoint(firstPick), firstFlag != 0},
                                       {second, PickPoint(secondPick), secondFlag != 0}};
  return Make(kDistanceKinds, operands, "IZDimensionFactory::CreateDistanceBetween", dimension);
}

HRESULT DimensionFactory::CreateAngleBetween(IUnknown* first, DimPick firstPick, LONG, IUnknown* second,
                                             DimPick secondPick, LONG, IUnknown** dimension) {
  // The flags are accepted and ignored, so both operands count as not picked at a key point.
  const DimensionOperand operands[] = {{first, PickPoint(firstPick)}, {second, PickPoint(secondPick)}};
  return Make(kAngleBetweenKinds, operands, "IZDimensionFactory::CreateAngleBetween", dimension);
}

HRESULT DimensionFactory::CreateThreeElementAngle(IUnknown* vertex, DimPick vertexPick, LONG, IUnknown* first,
                                                  DimPick firstPick, LONG, IUnknown* second, DimPick secondPick, LONG,
                                                  IUnknown** dimension) {
  // The vertex goes first; Measure gets the operands in this order, both now and after a load,
  // because the ids are saved in the same order.
  const DimensionOperand operands[] = {
      {vertex, PickPoint(vertexPick)}, {first, PickPoint(firstPick)}, {second, PickPoint(secondPick)}};
  return Make(kThreeElementKinds, operands, "IZDimensionFactory::CreateThreeElementAngle", dimension);
}

// The copy is detached, so the caller gets a reference of its own to release. With no override set
// the answer is S_FALSE and null, which still passes SUCCEEDED.
HRESULT DimensionFactory::GetOverride(IZDimensionOverride** override) {
  if (override == nullptr) return E_POINTER;
  *override = ComPtr<IZDimensionOverride>(override_).Detach();
  return *override != nullptr ? S_OK : S_FALSE;
}

HRESULT DimensionFactory::SetOverride(IZDimensionOverride* override) {
  if (override == nullptr) return E_POINTER;
  override_ = ComPtr<IZDimensionOverride>::Share(override);
  return S_OK;
}

HRESULT DimensionFactory::ClearOverride() {
  override_.Reset();
  return S_OK;
}

HRESULT DimensionFactory::GetDispatchOverride(IUnknown** override) {
  if (override == nullptr) return E_POINTER;
  *override = ComPtr<IUnknown>(dispatchOverride_).Detach();
  return *override != nullptr ? S_OK : S_FALSE;
}

HRESULT DimensionFactory::SetDispatchOverride(IUnknown* override) {
  if (override == nullptr) return E_POINTER;
  dispatchOverride_ = ComPtr<IUnknown>::Share(override);
  return S_OK;
}

HRESULT DimensionFactory::ClearDispatchOverride() {
  dispatchOverride_.Reset();
  return S_OK;
}

// Works on dimensions made from now on, since Make copies the options into each. The range is the
// one LoadSaved accepts, so what is made here can be loaded again.
HRESULT DimensionFactory::SetAxis(LONG axis) {
  if (axis < 1 || axis > 3) return E_INVALIDARG;
  options_.axis = axis;
  return S_OK;
}

HRESULT DimensionFactory::GetAxis(LONG* axis) {
  if (axis == nullptr) return E_POINTER;
  *axis = options_.axis;
  return S_OK;
}

HRESULT DimensionFactory::SetAngleOption(SHORT option) {
  if (option != 0 && option != 1) return E_INVALIDARG;
  options_.angleOption = option;
  return S_OK;
}

HRESULT DimensionFactory::GetAngleOption(SHORT* option) {
  if (option == nullptr) return E_POINTER;
  *option = options_.angleOption;
  return S_OK;
}

}  // namespace host

// The engine's state between pointer moves and the order of one inference:
// search at the cursor, snap through the command's callback, solve the
// registered relations, and keep the snap only when they allow it.
#include "host/inference/inference_engine.h"

#include <algorithm>

#include "host/basekit/failure_injection.h"
#include "host/comkit/create_instance.h"
#include "host/inference/inference_search.h"
#include "host/inference/inferred_relation.h"
#include "host/inference/nearby_elements.h"
#include "host/inference/pinpoint_snap.h"
#include "host/inference/relation_solver.h"
#include "host/inference/relationship_maker.h"
#include "host/solve/relationship_residuals.h"
#include "host/vecmath/tolerance.h"
#include "host/zengine/iz_view_graphics.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace host {
namespace {

// The method's own name goes into the injected call, so one entry point can be made to fail
// without the others; a success code lets the caller run on.
HRESULT Injected(const char* method) { return InjectedFailure(std::string("IZInferenceEngine::") + method); }

// World length of one pixel of the view; 0 when the view cannot tell.
double WorldPerPixel(IUnknown* view) {
  // A view without this interface gives 0, which makes the search radius in Infer 0 as well.
  auto graphics = QueryPtr<IZViewGraphics>(view);
  if (!graphics) return 0.0;
  // A long span, since the conversion rounds to whole pixels.
  const POINT pixels[2] = {{0, 0}, {1000, 0}};
  Point3d world[2]{};
  if (FAILED(graphics->WindowToWorld(2, pixels, world))) return 0.0;
  // If 1000 pixels span 0.5 world units, one pixel is 0.0005; rounding by a whole pixel then
  // shifts the result by only about a thousandth.
  return GetDistancePoint3d(world[0], world[1]) / 1000.0;
}

// Gives class-identifier creation the same path as direct calls: both go through
// InferenceEngine::Create, and each request gets an engine with its own state.
class EngineClassFactory final : public ComObject<IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // The temporary pointer holds the engine until QueryInterface has counted the caller's
    // reference; if the interface is refused, the engine goes away with the temporary.
    return InferenceEngine::Create()->QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace

// Forgets the element, its relations and the remembered elements, but keeps the enabled classes,
// the target classes and the locate settings. nextId_ runs on, so an id from before the reset
// cannot match a later relation.
HRESULT InferenceEngine::Reset() {
  if (const HRESULT hr = Injected("Reset"); FAILED(hr)) return hr;
  dynamic_.Reset();
  dragKeyPoint_ = -1;
  relations_.clear();
  remembered_.clear();
  return S_OK;
}

HRESULT InferenceEngine::EnableRelationClass(REFCLSID relationshipClass) {
  if (const HRESULT hr = Injected("EnableRelationClass"); FAILED(hr)) return hr;
  const RelationshipClassInfo* info = FindRelationshipClass(relationshipClass);
  // S_FALSE is a success code, so a caller that tests with FAILED carries on.
  if (info == nullptr) return S_FALSE;  // a class the engine has nothing to infer for
  enabled_[static_cast<int>(info->inference)] = true;
  return S_OK;
}

HRESULT InferenceEngine::ClearRelationClasses() {
  std::fill(std::begin(enabled_), std::end(enabled_), false);
  targetClasses_.clear();
  return S_OK;
}

// Infer asks only whether this list is empty: one entry is enough to let the pinpoint aid run.
HRESULT InferenceEngine::EnableTargetClass(REFCLSID targetClass) {
  if (const HRESULT hr = Injected("EnableTargetClass"); FAILED(hr)) return hr;
  if (std::find(targetClasses_.begin(), targetClasses_.end(), targetClass) == targetClasses_.end()) {
    targetClasses_.push_back(targetClass);
  }
  return S_OK;
}

HRESULT InferenceEngine::Initialize(LONG rememberedElements) {
  if (const HRESULT hr = Injected("Initialize"); FAILED(hr)) return hr;
  // Tested before the cast, since a negative count would turn into a huge unsigned limit. Zero is
  // allowed and keeps nothing.
  if (rememberedElements < 0) return E_INVALIDARG;
  rememberedLimit_ = static_cast<std::size_t>(rememberedElements);
  while (remembered_.size() > rememberedLimit_) remembered_.pop_back();
  return S_OK;
}

// Held apart from remembered_, so it neither counts towards the limit nor goes when the alignment
// memory is switched off.
HRESULT InferenceEngine::NoteFinishedElement(IUnknown* element) {
  finished_ = IdentityOf(element);
  return S_OK;
}

HRESULT InferenceEngine::SetAlignmentMemory(LONG on) {
  alignmentMemory_ = on != 0;
  if (!alignmentMemory_) remembered_.clear();
  return S_OK;
}

HRESULT InferenceEngine::SetDynamicElement(IUnknown* element, IUnknown*) {
  if (const HRESULT hr = Injected("SetDynamicElement"); FAILED(hr)) return hr;
  // The identity pointer is stored because Infer recognises the dynamic element by comparing
  // pointers.
  dynamic_ = IdentityOf(element);
  return S_OK;
}

HRESULT InferenceEngine::SetDragKeyPoint(LONG keyPoint) {
  dragKeyPoint_ = keyPoint;
  return S_OK;
}

HRESULT InferenceEngine::SetAltMode(LONG on) {
  altMode_ = on != 0;
  return S_OK;
}

HRESULT InferenceEngine::SetCursorPoint(IUnknown* view, const Point2d* point) {
  if (point == nullptr) return E_POINTER;
  cursorView_ = ComPtr<IUnknown>::Share(view);
  cursor_ = *point;
  return S_OK;
}

HRESULT InferenceEngine::ClearRelations() {
  relations_.clear();
  return S_OK;
}

std::optional<Point2d> InferenceEngine::Pivot() const {
  const ElementBase* element = ElementOf(dynamic_.Get());
  if (element == nullptr || (dragKeyPoint_ != 0 && dragKeyPoint_ != 1) || !LineOf(*element)) return std::nullopt;
  // Swaps the two ends: dragging key point 1 gives the position of key point 0, and the reverse.
  return KeyPointPosition(*element, 1 - dragKeyPoint_);
}

// Moves an element already held to the front instead of listing it twice. With a limit of 5 and A
// B C D E held, remembering C gives C A B D E; remembering F after that drops E.
void InferenceEngine::Remember(IUnknown* identity) {
  auto found = std::find_if(remembered_.begin(), remembered_.end(),
                            [identity](const ComPtr<IUnknown>& held) { return held.Get() == identity; });
  if (found != remembered_.end()) remembered_.erase(found);
  remembered_.push_front(ComPtr<IUnknown>::Share(identity));
  while (remembered_.size() > rememberedLimit_) remembered_.pop_back();
}

// Finding nothing is also S_OK: the outputs, nulled before anything can fail, then simply stay
// null.
HRESULT InferenceEngine::Infer(IZPointCallback* callback, IUnknown* view, IUnknown*, IZInferredRelation** first,
                               IZInferredRelation** second) {
  if (first != nullptr) *first = nullptr;
  if (second != nullptr) *second = nullptr;
  if (const HRESULT hr = Injected("Infer"); FAILED(hr)) return hr;
  IUnknown* shown = view != nullptr ? view : cursorView_.Get();
  // The zone is in pixels, so the reach on screen stays the same at any zoom: 4 pixels of 0.0005
  // give a radius of 0.002.
  const double radius = settings_.toleranceZone * WorldPerPixel(shown);

  std::vector<NearbyElement> nearby = ElementsNear(shown, cursor_, radius);
  // Without this the element being placed would snap to itself.
  std::erase_if(nearby, [this](const NearbyElement& e) { return e.identity == dynamic_.Get(); });
  for (NearbyElement& candidate : nearby) candidate.keyPoints = ClassifiedKeyPoints(*candidate.element);
  std::vector<AlignmentPoint> alignment;
  std::vector<NearbyElement> lines;
  // Adds an element's key points as alignment sources and, if it is a line, the element as a
  // direction for parallels. An element both remembered and finished is offered twice; the search
  // does not pair the two, as they share inference and target.
  auto offer = [&](IUnknown* identity) {
    ElementBase* element = ElementOf(identity);
    if (element == nullptr || identity == dynamic_.Get()) return;
    for (const ClassifiedKeyPoint& keyPoint : ClassifiedKeyPoints(*element)) {
      alignment.push_back({identity, keyPoint.index, keyPoint.point});
    }
    if (LineOf(*element)) lines.push_back({identity, element});
  };
  for (const ComPtr<IUnknown>& held : remembered_) offer(held.Get());
  if (finished_) offer(finished_.Get());

  // Without a pivot the search skips tangents, perpendiculars and the horizontal, vertical and
  // parallel guides.
  SearchRequest request{cursor_, radius, {}, Pivot(), nearby, alignment, lines};
  std::copy(std::begin(enabled_), std::end(enabled_), std::begin(request.switches.classes));
  request.switches.endPoints = settings_.endPoints != 0;
  request.switches.midPoints = settings_.midPoints != 0;
  request.switches.centers = settings_.centers != 0;
  SearchResult result{cursor_, {}};
  // A negative key state means the key is down: in Alt mode, holding Alt leaves the bare cursor
  // with no relations.
  if (!altMode_ || GetAsyncKeyState(VK_MENU) >= 0) result = SearchAtCursor(request);
  // The pinpoint aid's target and axes take a cursor that nothing else does.
  if (result.found.empty() && !targetClasses_.empty() && callback != nullptr) {
    if (const auto axes = RunningPinpoint()) {
      // This yields a point but no relation, so the outputs stay null and the check after solving
      // does not apply to it.
      if (const auto snapped = SnapToPinpoint(*axes, cursor_, radius)) {
        result.point = *snapped;
        callback->PointChanged(&result.point);
      }
    }
  }

  // Comes before solving, so that the relations are solved with the snapped point already passed
  // to the command.
  if (!result.found.empty() && callback != nullptr) callback->PointChanged(&result.point);
  bool held = SolveRelations(dynamic_.Get(), relations_);
  if (!result.found.empty()) {
    // A snap the registered relations move the point off is no snap.
    const ElementBase* element = ElementOf(dynamic_.Get());
    // Without a dragged key point there is no position to compare, and only the solver's answer
    // decides.
    const auto moved = element != nullptr && dragKeyPoint_ >= 0 ? KeyPointPosition(*element, dragKeyPoint_)
                                                                 : std::optional<Point2d>();
    if (!held || (moved && GetDistancePoint2d(*moved, result.point) > 10.0 * GetDistanceTolerance())) {
      result.found.clear();
      // Hands the command the plain cursor again; the relations must then be solved anew for that
      // point.
      if (callback != nullptr) callback->PointChanged(&cursor_);
      SolveRelations(dynamic_.Get(), relations_);
    }
  }

  // Runs after the search, so an element touched now offers alignments from the next call on. One
  // key point within the radius is enough.
  if (alignmentMemory_) {
    for (const NearbyElement& candidate : nearby) {
      for (const ClassifiedKeyPoint& keyPoint : candidate.keyPoints) {
        if (GetDistancePoint2d(keyPoint.point, cursor_) <= radius) {
          Remember(candidate.identity);
          break;
        }
      }
    }
  }

  IZInferredRelation** outputs[2] = {first, second};
  for (std::size_t i = 0; i < result.found.size() && i < 2; ++i) {
    const FoundRelation& found = result.found[i];
    // A class that concerns the whole element carries -1 in place of the dragged key point.
    InferredRelationship relationship{&RelationshipClassOf(found.inference),
                                      {dynamic_, RelationshipClassOf(found.inference).wholeElement ? -1 : dragKeyPoint_},
                                      {ComPtr<IUnknown>::Share(found.target), found.targetKeyPoint},
                                      {ComPtr<IUnknown>::Share(found.secondTarget), -1},
                                      result.point,
                                      found.alignedFrom};
    // Detach passes the reference on to the caller, who must release it.
    if (outputs[i] != nullptr) *outputs[i] = InferredRelation::Create(std::move(relationship)).Detach();
  }
  return S_OK;
}

// Solves the relations rather than just testing them. Relations that cannot hold give S_OK with 0
// in ok; a failure code means no answer.
HRESULT InferenceEngine::Evaluate(IUnknown*, LONG* ok) {
  if (ok == nullptr) return E_POINTER;
  if (const HRESULT hr = Injected("Evaluate"); FAILED(hr)) return hr;
  *ok = SolveRelations(dynamic_.Get(), relations_) ? 1 : 0;
  return S_OK;
}

HRESULT InferenceEngine::AddRelation(LONG kind, IZEnumOperands* operands, LONG* id) {
  if (id == nullptr || operands == nullptr) return E_POINTER;
  *id = 0;
  if (const HRESULT hr = Injected("AddRelation"); FAILED(hr)) return hr;
  const RelationshipKindInfo* info = FindEngineRelationKind(kind);
  if (info == nullptr) return E_INVALIDARG;
  // nextId_ advances only once the relation is stored, so a refused one uses up no id.
  RegisteredRelation relation{nextId_, static_cast<EngineRelationKind>(info->typeCode), {}, {}, {}};
  RelationOperand operand{};
  ULONG fetched = 0;
  while (relation.operands.size() < 3 && operands->Next(1, &operand, &fetched) == S_OK && fetched == 1) {
    relation.operands.push_back({IdentityOf(operand.element), operand.keyPoint});
    // Next hands over a counted reference; the relation keeps its own through the identity, so
    // this one is given back.
    if (operand.element != nullptr) operand.element->Release();
  }
  if (static_cast<int>(relation.operands.size()) < info->operands) return E_INVALIDARG;
  // The positions are taken now, at registration, as the ones a fix has to hold.
  if (relation.kind == kRelationFix) relation.heldPoints = PositionsToHold(relation.operands[0]);
  relations_.push_back(std::move(relation));
  *id = nextId_++;
  return S_OK;
}

// The pointer leads into relations_ and is good only until that vector changes. Ids start at 1, so
// 0 finds nothing.
RegisteredRelation* InferenceEngine::FindRelation(LONG id) {
  auto found = std::find_if(relations_.begin(), relations_.end(), [id](const auto& r) { return r.id == id; });
  return found != relations_.end() ? &*found : nullptr;
}

HRESULT InferenceEngine::SetRelationValues(LONG id, IZEnumValues* values) {
  if (values == nullptr) return E_POINTER;
  if (const HRESULT hr = Injected("SetRelationValues"); FAILED(hr)) return hr;
  RegisteredRelation* relation = FindRelation(id);
  if (relation == nullptr) return E_INVALIDARG;
  // Read into a local list first: if too few values arrive, the relation keeps its old ones.
  std::vector<double> read;
  double value = 0.0;
  ULONG fetched = 0;
  while (read.size() < 8 && values->Next(1, &value, &fetched) == S_OK && fetched == 1) read.push_back(value);
  if (static_cast<int>(read.size()) < FindEngineRelationKind(relation->kind)->values) return E_INVALIDARG;
  relation->values = std::move(read);
  return S_OK;
}

// Takes the id by pointer and zeroes it, so a second call with the same variable removes nothing
// and returns S_FALSE.
HRESULT InferenceEngine::RemoveRelation(LONG* id) {
  if (id == nullptr) return E_POINTER;
  const LONG removed = *id;
  *id = 0;
  return std::erase_if(relations_, [removed](const auto& r) { return r.id == removed; }) != 0 ? S_OK : S_FALSE;
}

HRESULT InferenceEngine::SetLocateSettings(const InferenceLocateSettings* settings) {
  if (settings == nullptr) return E_POINTER;
  if (const HRESULT hr = Injected("SetLocateSettings"); FAILED(hr)) return hr;
  settings_ = *settings;
  // Only this field is limited: 1 becomes 3, 20 becomes 12, and 4 stays.
  settings_.toleranceZone = std::clamp<LONG>(settings_.toleranceZone, 3, 12);
  return S_OK;
}

// An id2 of 0 means there is no second relation; any other unknown id is refused. The engine only
// looks up the relations and leaves the building to the current maker, with E_NOTIMPL when none is
// set.
HRESULT InferenceEngine::CreateRelationship(LONG id1, LONG id2, IUnknown* view, REFCLSID relationshipClass,
                                            IUnknown** relationship) {
  if (relationship == nullptr) return E_POINTER;
  *relationship = nullptr;
  const RegisteredRelation* first = FindRelation(id1);
  if (first == nullptr || (id2 != 0 && FindRelation(id2) == nullptr)) return E_INVALIDARG;
  const RelationshipMaker maker = CurrentRelationshipMaker();
  if (maker == nullptr) return E_NOTIMPL;
  return maker(*first, id2 != 0 ? FindRelation(id2) : nullptr, view, relationshipClass, relationship);
}

DWORD ServeInferenceEngine() {
  auto factory = ComPtr<EngineClassFactory>::Adopt(new EngineClassFactory);
  DWORD cookie = 0;
  // COM takes its own reference to the factory, which therefore outlives the local pointer until
  // the cookie is revoked.
  CoRegisterClassObject(InferenceEngine::kClassId, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie);
  return cookie;
}

}  // namespace host

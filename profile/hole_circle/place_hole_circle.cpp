// The dynamic circle is a real element of the profile's drawing while it
// follows the pointer; it leaves the drawing whenever the command ends, so
// nothing half-placed is ever saved. The options command is always ended
// and let go, whatever its answers.
#include "profile/hole_circle/place_hole_circle.h"

#include <cmath>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/part_class_ids.h"
#include "host/vecmath/points_vectors.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/object_owner.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/messages.h"
#include "profile/common/feature_profiles.h"
#include "profile/hole_circle/create_hole_circle2d.h"
#include "profile/hole_circle/hole_parameter_copy.h"
#include "profile/hole_circle/thread_tables.h"

// Keeps one set of sizes read from the feature and builds the record of each circle from it. A
// mouse move infers a point and creates or reshapes the one following circle; a click infers
// again, turns that same element into the placed hole, and the next move starts a new one. The
// options button runs a second command that hears this command's messages; its result is written
// back to the feature and, if the drawn sizes differ, to the existing circles. Initialize has to
// succeed first, because it fetches the profiles and parameters the rest depends on.
IMPLEMENT_DYNCREATE(PlaceHoleCircle2d, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_PlaceHoleCircle2d, RUNTIME_CLASS(PlaceHoleCircle2d)};
constexpr int kPromptId = 17;
constexpr UINT kRibbonTemplate = 9031;
constexpr UINT kOptionsTaken = 5025;
// Fills a size slot that does not apply. Being negative, it also fails the test for a usable
// thread diameter in FillHoleCircleData.
constexpr double kUnused = -1.0;

// Properties 5, 1, 9, 6, 3 and 12: what decides the drawn sizes.
HRESULT ReadHoleSizes(IZHoleParameters* parameters, HoleSizes* sizes) {
  // Each read runs only if the one before succeeded, so the first failure is answered and the
  // later fields keep what the caller put there.
  HRESULT result = parameters->GetHoleSize(&sizes->holeSize);
  if (SUCCEEDED(result)) result = parameters->GetKind(&sizes->kind);
  if (SUCCEEDED(result)) result = parameters->GetBoreDiameter(&sizes->kindOneDiameter);
  if (SUCCEEDED(result)) result = parameters->GetSinkDiameter(&sizes->kindTwoThreeDiameter);
  if (SUCCEEDED(result)) result = parameters->GetThreaded(&sizes->threaded);
  if (SUCCEEDED(result)) result = parameters->GetThread(&sizes->thread);
  return result;
}

// Of the thread only the series is compared, because LookupThreadDiameter reads nothing else of
// it. A size added to HoleSizes that affects the drawing must be compared here too, or
// OnOptionsTaken will not redraw for it.
bool DrawnAlike(const HoleSizes& a, const HoleSizes& b) {
  return a.holeSize == b.holeSize && a.kind == b.kind && a.kindOneDiameter == b.kindOneDiameter &&
         a.kindTwoThreeDiameter == b.kindTwoThreeDiameter && a.threaded == b.threaded &&
         a.thread.series == b.thread.series;
}

}  // namespace

BEGIN_MESSAGE_MAP(PlaceHoleCircle2d, ZMsgTarget)
  MapMouse<&PlaceHoleCircle2d::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&PlaceHoleCircle2d::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&PlaceHoleCircle2d::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&PlaceHoleCircle2d::OnOptionsTaken>(kOptionsTaken),
  MapCommand<&PlaceHoleCircle2d::OnOptions>(PlaceHoleCircle2d::kOptionsButton),
END_MESSAGE_MAP()

PlaceHoleCircle2d::PlaceHoleCircle2d() {
  LoadPrompts();
  // The target is started only when there is an engine and it accepts the alignment memory
  // setting; otherwise construction simply goes on.
  if (IZInferenceEngine* engine = helper_.engine(); engine != nullptr && SUCCEEDED(engine->SetAlignmentMemory(1))) {
    helper_.StartTarget();
  }
}

// Both calls accept having nothing to end or drop, so this also works after Deactivate has already
// removed the circle.
PlaceHoleCircle2d::~PlaceHoleCircle2d() {
  EndOptions();
  DropDynamicCircle(true);
  delete ribbon_;
}

HRESULT PlaceHoleCircle2d::LoadPrompts() { return LoadStrings(1, &kPromptId, &prompt_); }

void PlaceHoleCircle2d::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT PlaceHoleCircle2d::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  // Initialize may run again on the same object, so the ribbon of an earlier run is freed first;
  // deleting null does nothing.
  delete ribbon_;
  ribbon_ = new ZRibbon(document, this, kRibbonTemplate, resources, nullptr);
  // The profile's own drawing, which the host hands a command in a profile window.
  if (result = GetContentProfiles(document_, profiles_.Out()); FAILED(result)) return result;
  host::ComPtr<IUnknown> parameters;
  if (result = profiles_->GetFeatureParameters(parameters.Out()); FAILED(result)) return result;
  featureParameters_ = host::QueryPtr<IZHoleParameters>(parameters.Get());
  if (!featureParameters_) return E_NOINTERFACE;
  // Read into a local first, so a read that fails halfway leaves the kept sizes whole.
  HoleSizes read;
  if (result = ReadHoleSizes(featureParameters_.Get(), &read); FAILED(result)) return result;
  KeepSizes(read);
  return S_OK;
}

// Sets sizes_ and threadDiameter_ together so that they always agree. The table lookup happens
// here once per change, which spares each mouse move from repeating it. A threaded value other
// than 1 counts as unthreaded.
void PlaceHoleCircle2d::KeepSizes(const HoleSizes& sizes) {
  sizes_ = sizes;
  threadDiameter_ = sizes_.threaded == 1 ? LookupThreadDiameter(sizes_.holeSize, sizes_.thread) : kUnused;
}

HRESULT PlaceHoleCircle2d::Activate(LONG flags) {
  ShowPrompt(prompt_);
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  display_.Attach(view_, 0);
  if (ribbon_ != nullptr) ribbon_->Show();
  // Inference starts afresh on each activation: the helper is reset and both collectors are
  // emptied before the helper is initialized again.
  helper_.Reset();
  firstCollector_.Clear();
  secondCollector_.Clear();
  helper_.Initialize();
  return S_OK;
}

// Each step runs even if hiding the ribbon fails. That failure is kept and answered ahead of the
// base class's result.
HRESULT PlaceHoleCircle2d::Deactivate(LONG flags) {
  DropDynamicCircle(true);
  const HRESULT hidden = ribbon_ != nullptr ? ribbon_->Hide() : S_OK;
  helper_.EraseIndicators();
  const HRESULT base = ZMsgTarget::Deactivate(flags);
  return FAILED(hidden) ? hidden : base;
}

// Places the sizes in the record's three slots. An unthreaded hole of size 10 with kind 1 and a
// bore of 18 gives 10, -1, 18. If it is threaded and the table diameter is 9, the hole size moves
// to the second slot: 9, 10, 18. A kind other than 1, 2 or 3 leaves the third slot at -1.
HoleCircleData PlaceHoleCircle2d::FillHoleCircleData(double x, double y) const {
  HoleCircleData data{x, y, sizes_.holeSize, kUnused, kUnused};
  // A thread the tables do not hold leaves the hole unthreaded rather than
  // drawn with no diameter.
  if (sizes_.threaded == 1 && threadDiameter_ > 0.0) {
    data.size1 = threadDiameter_;
    data.size2 = sizes_.holeSize;
  }
  if (sizes_.kind == 1) {
    data.size3 = sizes_.kindOneDiameter;
  } else if (sizes_.kind == 2 || sizes_.kind == 3) {
    data.size3 = sizes_.kindTwoThreeDiameter;
  }
  return data;
}

// Walks three levels: the profiles, counted from 1, the members of each profile, and the members
// of those members that are groups. Only elements at the innermost level that offer IZHoleCircle2d
// are visited. The variable result carries both failures and the visitor's answer, so anything but
// S_OK from visit ends all three loops.
HRESULT PlaceHoleCircle2d::ForEachHoleCircle(const std::function<HRESULT(IZHoleCircle2d&, IUnknown*)>& visit) {
  if (!profiles_) return E_UNEXPECTED;
  LONG count = 0;
  HRESULT result = profiles_->Count(&count);
  for (LONG index = 1; SUCCEEDED(result) && result != S_FALSE && index <= count; ++index) {
    host::ComPtr<IUnknown> profile;
    if (result = GetProfileAt(profiles_.Get(), index, &profile); FAILED(result)) return result;
    const auto group = host::QueryPtr<IZGroup>(profile.Get());
    if (!group) return E_NOINTERFACE;
    host::ComPtr<IEnumUnknown> members;
    if (result = group->EnumMembers(members.Out()); FAILED(result)) return result;
    IUnknown* member = nullptr;
    while (result == S_OK && members->Next(1, &member, nullptr) == S_OK) {
      const auto memberGroup = host::QueryPtr<IZGroup>(member);
      // Next hands over a counted reference. The group pointer queried above holds its own count,
      // so this one can go at once.
      member->Release();
      host::ComPtr<IEnumUnknown> inner;
      // A member that is no group, or cannot list its members, is passed over; a profile with the
      // same trouble ends the walk with an error.
      if (!memberGroup || FAILED(memberGroup->EnumMembers(inner.Out()))) continue;
      IUnknown* element = nullptr;
      while (result == S_OK && inner->Next(1, &element, nullptr) == S_OK) {
        // Adopting takes over the reference from Next, which keeps the element alive during the
        // visit and releases it on every turn.
        const host::ComPtr<IUnknown> held = host::ComPtr<IUnknown>::Adopt(element);
        if (const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(element)) result = visit(*holeCircle.Get(), element);
      }
    }
  }
  return result == S_FALSE ? S_FALSE : result;
}

HRESULT PlaceHoleCircle2d::FindHoleCircleAt(const Point2d& point) {
  // Built by the same function that PlaceAt uses, so the comparison is with exactly the sizes a
  // click would place.
  const HoleCircleData wanted = FillHoleCircleData(point.x, point.y);
  const double tolerance = GetDistanceTolerance();
  const auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  const IUnknown* following = dynamicCircle_.Get();
  return ForEachHoleCircle([&](IZHoleCircle2d& circle, IUnknown* element) {
    // The circle following the pointer stands wherever the pointer is.
    if (element == following) return S_OK;
    HoleCircleData data{};
    const HRESULT read = circle.GetGeometry(&data);
    if (FAILED(read)) return read;
    // The whole record: a circle of other sizes at the point is another hole.
    const bool same = near(data.size1, wanted.size1) && near(data.size2, wanted.size2) &&
                      near(data.size3, wanted.size3) && IsEqualPoint2d({data.centerX, data.centerY}, point);
    // S_FALSE stops the walk at the first match and reaches the caller as the answer "already
    // there".
    return same ? S_FALSE : S_OK;
  });
}

// Each circle keeps its own centre and takes its sizes from the kept set, so KeepSizes must run
// before this. Unlike FindHoleCircleAt, it does not pass over the circle that follows the pointer.
HRESULT PlaceHoleCircle2d::UpdateAllHoleCircles() {
  const HRESULT result = ForEachHoleCircle([&](IZHoleCircle2d& circle, IUnknown* element) {
    HoleCircleData data{};
    HRESULT step = circle.GetGeometry(&data);
    if (FAILED(step)) return step;
    const HoleCircleData resized = FillHoleCircleData(data.centerX, data.centerY);
    if (step = MarkAssocObjectModified(element, &IUnknown::iid); FAILED(step)) return step;
    return circle.SetGeometry(&resized);
  });
  // A success code such as S_FALSE from the walk becomes S_OK, so callers need only test for
  // failure.
  return FAILED(result) ? result : S_OK;
}

// The plain conversion fills world first, and UpdateAtPoint then receives the same variable
// together with the located element's context. Old indicators are erased before locating and new
// ones are shown last, so a failure on the way leaves none of the new ones drawn.
HRESULT PlaceHoleCircle2d::Infer(POINT point, Point2d* world) {
  const ViewPoint at{point.x, point.y};
  HRESULT result = ConvertViewToWorld(viewGraphics_, &at, world);
  if (SUCCEEDED(result)) result = helper_.EraseIndicators();
  if (SUCCEEDED(result)) result = helper_.LocateAt(view_, point.x, point.y, 0);
  if (SUCCEEDED(result)) result = helper_.UpdateAtPoint(view_, document_, world, &firstCollector_, 0);
  if (FAILED(result)) return result;
  host::ComPtr<IZInferredRelation> first;
  host::ComPtr<IZInferredRelation> second;
  helper_.GetInferred(first.Out(), second.Out());
  // Recompute runs only when neither relation was inferred. If it fails, the indicators are not
  // shown and the caller gets the failure.
  if (!first && !second && FAILED(result = Recompute())) return result;
  if (SUCCEEDED(result)) result = helper_.RefreshDisplay(view_);
  if (SUCCEEDED(result)) result = helper_.ShowIndicators(view_);
  return result;
}

void PlaceHoleCircle2d::OnMouseMove(UINT, POINT point) {
  Point2d world{};
  if (FAILED(Infer(point, &world))) return;
  const HoleCircleData data = FillHoleCircleData(world.x, world.y);
  // The old shape leaves the view before its geometry changes, and AddElement below puts the new
  // shape in. The element is marked modified before the new geometry is set.
  if (dynamicCircle_) {
    if (FAILED(display_.RemoveElement(dynamicCircle_.Get(), 1)) ||
        FAILED(MarkAssocObjectModified(dynamicCircle_.Get(), &IZHoleCircle2d::iid)) ||
        FAILED(dynamicHoleCircle_->SetGeometry(&data))) {
      return;
    }
  } else {
    // Without an owner it is filed in the active document, the profile's drawing.
    host::ComPtr<IUnknown> made;
    if (FAILED(CreateHoleCircle2d(nullptr, &data, nullptr, made.Out()))) return;
    dynamicHoleCircle_ = host::QueryPtr<IZHoleCircle2d>(made.Get());
    if (!dynamicHoleCircle_) {
      // The new element is already filed in the document, so releasing the pointer alone would
      // leave it there.
      RemoveAssocObject(made.Get());
      return;
    }
    dynamicCircle_ = made;
    // Locate passes over the circle, so it never snaps to itself.
    helper_.SetDynamicElement(dynamicCircle_.Get());
  }
  display_.AddElement(dynamicCircle_.Get(), 0);
  Refresh();
}

void PlaceHoleCircle2d::OnLButtonUp(UINT, POINT point) {
  Default();
  PlaceAt(point);
}

HRESULT PlaceHoleCircle2d::PlaceAt(POINT point) {
  Point2d world{};
  // The point is inferred anew from the click itself and not taken from the last move, so the two
  // may differ.
  HRESULT result = Infer(point, &world);
  if (FAILED(result)) return result;
  // A hole already there, at the point the click snapped to, is not placed twice.
  if (result = FindHoleCircleAt(world); result != S_OK) {
    DropDynamicCircle(true);
    return result;
  }
  const HoleCircleData data = FillHoleCircleData(world.x, world.y);
  host::ComPtr<IUnknown> circle;
  if (dynamicCircle_) {
    display_.RemoveElement(dynamicCircle_.Get(), 1);
    Refresh();
    // From here on the circle is an ordinary element that locate may find.
    helper_.SetDynamicElement(nullptr);
    circle = dynamicCircle_;
    // The members let go before the remaining steps, so a later DropDynamicCircle cannot remove
    // the placed hole. The local pointer keeps it alive.
    dynamicCircle_.Reset();
    dynamicHoleCircle_.Reset();
  } else if (result = CreateHoleCircle2d(nullptr, &data, nullptr, circle.Out()); FAILED(result)) {
    return result;
  }
  if (result = OwnByDrawing(circle.Get()); FAILED(result)) return result;
  const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(circle.Get());
  if (!holeCircle) return E_NOINTERFACE;
  if (result = MarkAssocObjectModified(circle.Get(), &IZHoleCircle2d::iid); FAILED(result)) return result;
  // The reused circle still has the geometry of the last move, so the record of the click is
  // written over it before the association engine is told and the drawing recomputed.
  if (result = holeCircle->SetGeometry(&data); FAILED(result)) return result;
  if (result = AddAssocObject(circle.Get()); FAILED(result)) return result;
  return Recompute();
}

HRESULT PlaceHoleCircle2d::OwnByDrawing(IUnknown* circle) {
  host::ComPtr<IUnknown> drawing;
  if (const HRESULT result = view_->GetDocument(drawing.Out()); FAILED(result)) return result;
  const auto group = host::QueryPtr<IZGroup>(drawing.Get());
  return group ? host::SetObjectOwner(circle, group.Get()) : E_NOINTERFACE;
}

void PlaceHoleCircle2d::OnRButtonUp(UINT, POINT) {
  ShowPrompt(prompt_);
  Default();
}

// Returns at once when no circle follows. The view, the helper and the document are each told
// while the pointer is still held; only then are both pointers released, together, because
// OnMouseMove relies on the second whenever the first is set.
void PlaceHoleCircle2d::DropDynamicCircle(bool remove) {
  if (!dynamicCircle_) return;
  display_.RemoveElement(dynamicCircle_.Get(), 1);
  helper_.SetDynamicElement(nullptr);
  if (remove) RemoveAssocObject(dynamicCircle_.Get());
  dynamicCircle_.Reset();
  dynamicHoleCircle_.Reset();
  Refresh();
}

void PlaceHoleCircle2d::OnOptions() {
  // A second click while the options run would start them twice.
  if (optionsRunning_ != 0) return;
  host::ComPtr<IZCommand> command;
  HRESULT result = ZCoCreateInstance(host::CLSID_HoleOptionsCommand, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                                     reinterpret_cast<void**>(command.Out()));
  if (FAILED(result)) return;
  // Stored before it is initialized, so that EndOptions can deactivate and release it if a later
  // step fails.
  optionsCommand_ = command;
  result = optionsCommand_->Initialize(document_, view_, nullptr);
  if (SUCCEEDED(result)) {
    optionsParameters_ = host::QueryPtr<IZHoleParameters>(optionsCommand_.Get());
    // The options receive the feature's current values before they are activated, so they start
    // from what the feature holds.
    result = optionsParameters_ ? CopyHoleParameters(featureParameters_.Get(), optionsParameters_.Get())
                                : E_NOINTERFACE;
  }
  if (FAILED(result)) {
    EndOptions();
    return;
  }
  // Set before Activate, so messages that arrive during activation are already passed on and a
  // further click on the button is refused.
  optionsRunning_ = 1;
  if (FAILED(optionsCommand_->Activate(0))) EndOptions();
}

// Reads the new sizes and writes all parameters back to the feature before deciding on a redraw. A
// changed depth alone reaches the feature but leaves the circles untouched, while a hole size
// going from 10 to 12 rewrites them. If the read or the copy fails, the circles stay as they are.
// Each path past the first check ends the options.
LRESULT PlaceHoleCircle2d::OnOptionsTaken(WPARAM, LPARAM) {
  if (!optionsParameters_) return 1;
  HoleSizes read = sizes_;
  if (FAILED(ReadHoleSizes(optionsParameters_.Get(), &read)) ||
      FAILED(CopyHoleParameters(optionsParameters_.Get(), featureParameters_.Get()))) {
    EndOptions();
    return 1;
  }
  // Only the sizes decide what is drawn: the rest reaches the feature alone.
  if (!DrawnAlike(read, sizes_)) {
    // Must come before the update, which fills its records from the kept sizes.
    KeepSizes(read);
    if (SUCCEEDED(UpdateAllHoleCircles())) Recompute();
  }
  EndOptions();
  return 1;
}

// Deactivates the command while it is still held, then clears the flag and both pointers. Without
// a command it only resets the state, so it may be called at any time.
void PlaceHoleCircle2d::EndOptions() {
  if (optionsCommand_) optionsCommand_->Deactivate(0);
  optionsRunning_ = 0;
  optionsParameters_.Reset();
  optionsCommand_.Reset();
}

// While the options run they hear each message first, with the resource handle set to the locale
// resources. Their answer is ignored and the base class handles the message as well, so this
// command's own handlers keep working meanwhile.
LRESULT PlaceHoleCircle2d::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (optionsRunning_ != 0 && optionsCommand_) {
    HINSTANCE resources = nullptr;
    GetResourceInstance(&resources);
    AfxSetResourceHandle(resources);
    LRESULT ignored = 0;
    // Held across the call: the options may end while they hear the message.
    const host::ComPtr<IZCommand> options = optionsCommand_;
    options->WindowMessage(document_, view_, message, wParam, lParam, &ignored);
  }
  return ZMsgTarget::WindowProc(message, wParam, lParam);
}

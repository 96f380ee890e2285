// The corner-trim command: two picks or one stroke, and the corner the
// second element works out with the first.
#include "transform/corner_trim_command.h"

#include <vector>

#include "framework/command/catalogue_factory.h"
#include "framework/document/document_helpers.h"
#include "host/comkit/com_object.h"
#include "host/elements/iz_key_point.h"
#include "platform/win32/messages.h"
#include "transform/stroke_crossings.h"

// Joins two elements in a corner, by two clicks or by one stroke across both. On the click path,
// idle time takes the element under the moved pointer as first_, a click sets firstFixed_, idle
// time then lights a corner with a second element, and the next click applies it. AlongStroke does
// not use first_: it collects the crossed elements, then finds and applies their corner in one
// call. On both paths the second element's FindCorner supplies the handle that is passed to its
// own ApplyCorner.
IMPLEMENT_DYNCREATE(SkCornerTrimCmd, TrimFamilyCommand)

BEGIN_MESSAGE_MAP(SkCornerTrimCmd, TrimFamilyCommand)
  MapMessage<&SkCornerTrimCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMessage<&SkCornerTrimCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMessage<&SkCornerTrimCmd::OnMouseMove>(WM_MOUSEMOVE),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkCornerTrimCmd, RUNTIME_CLASS(SkCornerTrimCmd)};

constexpr int kPromptIds[3] = {SkCornerTrimCmd::kFirstPrompt, SkCornerTrimCmd::kSecondPrompt,
                               SkCornerTrimCmd::kStrokePrompt};

// One element a stroke crossed once, where it crossed it.
struct StrokePick {
  host::ComPtr<IZExtendCurve2d> element;
  Point2d at;
};

// How a candidate meets the stroke: the first curve of it that meets the
// stroke at all decides.
enum class StrokeMeeting { kNone, kOnce, kMore };

// Tests the candidate's curves in order and stops at the first that meets the stroke. If curve 0
// has no crossing and curve 1 has one, the answer is kOnce and curve 2 is not tested. An element
// without IZKeyPoint counts as not met, with S_OK.
HRESULT MeetStroke(const TypedCurve2d& stroke, IUnknown* element, StrokeMeeting* meeting, Point2d* at) {
  *meeting = StrokeMeeting::kNone;
  const auto keyPoint = host::QueryPtr<IZKeyPoint>(element);
  if (!keyPoint) return S_OK;
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  HRESULT result = keyPoint->GetTypedCurves(&count, &curves, 4, 0);
  if (FAILED(result)) return result;
  std::vector<CurveIntersection2d> meetings;
  for (LONG i = 0; i < count && SUCCEEDED(result) && *meeting == StrokeMeeting::kNone; ++i) {
    TypedCurve2d accepted{};
    int err = 0;
    // A curve of a kind that is not accepted is passed over and does not fail the whole candidate.
    if (!AcceptCurveKind(&curves[i], &accepted, &err)) continue;
    result = IntersectWithStroke(stroke, accepted, &meetings);
    if (meetings.size() == 1) {
      *meeting = StrokeMeeting::kOnce;
      *at = meetings.front().point;
    } else if (meetings.size() > 1) {
      *meeting = StrokeMeeting::kMore;
    }
  }
  // The loop has no early return, so the array is freed here even when an intersection failed.
  FreeCurveArray(static_cast<int>(count), curves);
  return result;
}

}  // namespace

SkCornerTrimCmd::SkCornerTrimCmd() : TrimFamilyCommand(kPromptIds) {}

SkCornerTrimCmd::~SkCornerTrimCmd() {
  firstShown_.RemoveAllElements(0);
  ReleaseInterface(first_);
}

// Finding nothing under the pixel is no error: first_ stays null and a later idle call can try
// again. An element without the extend interface likewise returns the success of WorldAt, not a
// failure.
HRESULT SkCornerTrimCmd::TakeFirstAt(POINT pixel) {
  host::ComPtr<IZGraphicObject> element;
  HRESULT result = LocateAt(pixel, element.Out());
  if (FAILED(result) || !element) return result;
  result = WorldAt(pixel, &firstPick_);
  if (FAILED(result) || FAILED(QueryInterfaceOf(element.Get(), &first_))) return result;
  result = firstShown_.Attach(view_, 0);
  if (SUCCEEDED(result)) result = firstShown_.AddElement(element.Get(), 1);
  if (SUCCEEDED(result)) result = Refresh();
  return result;
}

// Clears the highlight, the held reference and the fixed flag together, so that OnIdle starts
// again with a first element. firstPick_ keeps its old value, which TakeFirstAt overwrites before
// it sets first_ again.
void SkCornerTrimCmd::DropFirst() {
  firstShown_.RemoveAllElements(1);
  ReleaseInterface(first_);
  firstFixed_ = 0;
}

// Needs first_ to be set, which OnIdle ensures by calling this only once firstFixed_ is set.
HRESULT SkCornerTrimCmd::LightCornerAt(POINT pixel) {
  host::ComPtr<IZGraphicObject> element;
  HRESULT result = LocateAt(pixel, element.Out());
  if (FAILED(result) || !element) return result;
  Point2d world{};
  host::ComPtr<IZExtendCurve2d> second;
  result = WorldAt(pixel, &world);
  if (SUCCEEDED(result)) result = QueryInterfaceOf(element.Get(), second.Out());
  LONG corner = 0;
  if (SUCCEEDED(result)) result = second->FindCorner(first_, &firstPick_, &world, &corner);
  if (result == S_OK) {
    // Detach hands the reference to corner_, which from here on holds both the service and the
    // corner handle.
    result = corner_.Show(view_, element.Get(), second.Detach(), corner);
    if (SUCCEEDED(result)) result = Refresh();
  } else if (corner != 0) {
    // FindCorner may give a handle without returning S_OK; nothing else holds it then, so it is
    // released here.
    second->ReleasePiece(&corner);
  }
  return result;
}

HRESULT SkCornerTrimCmd::OnIdle(LONG) {
  // Does nothing while the pointer rests or a stroke is being drawn, so locating runs only after a
  // move.
  if (!PointerMoved() || strokeUnderWay_) return 1;
  HRESULT result = S_OK;
  if (first_ == nullptr) {
    result = TakeFirstAt(pointer_);
  } else if (firstFixed_ && !corner_.lit()) {
    result = LightCornerAt(pointer_);
  }
  ShowStepPrompt();
  return FAILED(result) ? result : 1;
}

LRESULT SkCornerTrimCmd::OnMouseMove(WPARAM keyFlags, LPARAM point) {
  HRESULT result = FollowPointer(keyFlags, point);
  if (FAILED(result)) return result;
  if (first_ != nullptr && !firstFixed_) {
    // The first element follows the pointer until a click fixes it.
    DropFirst();
    result = TakeFirstAt(pointer_);
    // TakeFirstAt refreshes only when it has shown an element, so this call clears the old
    // highlight from the view when the pointer is over nothing.
    Refresh();
    return result;
  }
  return DropWhenPointerLeaves(corner_);
}

LRESULT SkCornerTrimCmd::OnLButtonDown(WPARAM keyFlags, LPARAM point) {
  // Once the first element is fixed a drag is a click.
  if (!firstFixed_) return StartStroke(keyFlags, point);
  ShowStepPrompt();
  return S_OK;
}

// The first click only sets the flag. A later click with no corner lit returns S_FALSE and leaves
// the first element fixed, so the user can go on pointing at a second.
HRESULT SkCornerTrimCmd::ClickStep() {
  if (first_ != nullptr && !firstFixed_) {
    firstFixed_ = 1;
    return S_OK;
  }
  if (!corner_.lit()) return S_FALSE;
  firstShown_.RemoveAllElements(1);
  HRESULT result = corner_.Take([this](IZExtendCurve2d* second, LONG corner) {
    // The view is redrawn without the first element's highlight before the geometry changes; if
    // that fails, the corner is not applied.
    const HRESULT refreshed = Refresh();
    return FAILED(refreshed) ? refreshed : second->ApplyCorner(corner);
  });
  // Runs whether or not the corner was applied, so a failure also sends the user back to picking a
  // first element.
  DropFirst();
  if (SUCCEEDED(result)) result = Recompute();
  return result;
}

HRESULT SkCornerTrimCmd::AfterCommit() {
  corner_.Drop();
  DropFirst();
  Refresh();
  ShowStepPrompt();
  return S_OK;
}

HRESULT SkCornerTrimCmd::AlongStroke() {
  LocatedElements candidates;
  HRESULT result = ElementsUnderStroke(&candidates);
  const TypedCurve2d stroke = StrokeAsCurve();
  std::vector<StrokePick> picks;
  bool usable = true;
  for (unsigned i = 0; SUCCEEDED(result) && usable && i < candidates.count(); ++i) {
    StrokeMeeting meeting = StrokeMeeting::kNone;
    Point2d at{};
    result = MeetStroke(stroke, candidates.items()[i], &meeting, &at);
    if (FAILED(result) || meeting == StrokeMeeting::kNone) continue;
    // A third element, or one crossed twice, makes no corner.
    usable = meeting == StrokeMeeting::kOnce && picks.size() < 2;
    if (!usable) break;
    StrokePick pick{host::QueryPtr<IZExtendCurve2d>(candidates.items()[i]), at};
    if (!pick.element) {
      result = E_NOINTERFACE;
      break;
    }
    picks.push_back(std::move(pick));
  }
  if (FAILED(result)) return result;
  LONG handle = 0;
  HRESULT found = S_FALSE;
  if (usable && picks.size() == 2) {
    // The picks stand in the order of the candidates, not in the order the stroke crossed them;
    // the later one works out the corner.
    found = picks[1].element->FindCorner(picks[0].element.Get(), &picks[0].at, &picks[1].at, &handle);
  }
  if (found == S_OK) {
    result = picks[1].element->ApplyCorner(handle);
    if (SUCCEEDED(result)) result = Recompute();
  } else {
    result = found;
  }
  // The handle is released whether it was applied, failed to apply or came with a result other
  // than S_OK. It can be nonzero only after FindCorner ran, so picks[1] exists here.
  if (handle != 0) picks[1].element->ReleasePiece(&handle);
  return result;
}

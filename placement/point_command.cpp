// The point command: points placed by clicks or typed coordinates, a locked
// coordinate holding the point on its guide line while the pointer moves.
#include "placement/point_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/comkit/create_instance.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/elements/element_class_ids.h"
#include "host/inference/iz_inference_engine.h"

// Places points one after another. Mouse and field handlers change the shared point and locks and
// then call ProcessStep; the overridden steps read that state to decide whether a point can be
// shown or finished, and to create, update and draw it. Without a lock no point is shown before
// the click, while a locked coordinate shows one that the inference may move only along a guide
// line. Finishing commits the relationships, restarts the command and lets go of the point, ready
// for the next.
IMPLEMENT_DYNCREATE(SkPntCmd, PlacementCommand)

BEGIN_MESSAGE_MAP(SkPntCmd, PlacementCommand)
  MapMouse<&SkPntCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkPntCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkPntCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkPntCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkPntCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkPntCmd, RUNTIME_CLASS(SkPntCmd)};

constexpr int kPromptId = 12425;
constexpr UINT kStyleRibbonTemplate = 6083;
constexpr UINT kCommandRibbonTemplate = 6027;

}  // namespace

SkPntCmd::SkPntCmd() { InitDefaults(); }

// Finishing and dropping both null pointInterface_, so this releases it only for a point still
// held when the command goes. The guide is released nowhere else.
SkPntCmd::~SkPntCmd() {
  if (guide_ != nullptr) guide_->Release();
  if (pointInterface_ != nullptr) pointInterface_->Release();
}

HRESULT SkPntCmd::InitDefaults() { return S_OK; }

void SkPntCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkPntCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  LoadStrings(1, &kPromptId, &prompt_);
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  styleRibbon_ = new SkRibbon(document, this, kStyleRibbonTemplate, resources);
  commandRibbon_ = new ZRibbon(document, this, kCommandRibbonTemplate, resources, nullptr);
  commandRibbon_->AddField(kXField);
  commandRibbon_->AddField(kYField);
  // Restart writes both fields, so it has to follow the ribbon's creation; without a ribbon it
  // skips them.
  Restart();
  return ShowStepPrompt();
}

HRESULT SkPntCmd::Deactivate(LONG flags) {
  helper_.EraseIndicators();
  DrawGuides(0);
  return SkPlace::Deactivate(flags);
}

HRESULT SkPntCmd::Restart() {
  SkPlace::Restart();
  locks_ = PointLocks{};
  accepted_ = 0;
  if (commandRibbon_ != nullptr) {
    commandRibbon_->SetFieldValueAndEntered(kXField, 0.0, 0, 1);
    commandRibbon_->SetFieldValueAndEntered(kYField, 0.0, 0, 0);
  }
  return S_OK;
}

HRESULT SkPntCmd::ShowStepPrompt() {
  ShowPointPrompt();
  return S_OK;
}

HRESULT SkPntCmd::ShowPointPrompt() { return ShowPrompt(prompt_); }

int SkPntCmd::IsComplete() { return accepted_ || (locks_.xLocked && locks_.yLocked); }

// The point exists before the click only while a coordinate is typed.
int SkPntCmd::IsGeometryValid() { return locks_.xLocked || locks_.yLocked; }

HRESULT SkPntCmd::ComputeGeometry() {
  pointGeometry_ = point_;
  return S_OK;
}

HRESULT SkPntCmd::CreateElement() {
  // Whatever is still held goes first, since HoldNewElement overwrites pointInterface_ and would
  // lose its reference.
  helper_.Reset();
  ReleaseTemporaryElement();
  ComputeGeometry();
  const HRESULT result = HoldNewElement(HCreatePoint2d, &pointGeometry_, &pointInterface_);
  if (FAILED(result)) return result;
  return helper_.SetDynamicElement(element());
}

// The guide line through the locked coordinate, as an element the engine
// can hold the point on.
HRESULT SkPntCmd::HoldOnGuide(LONG* onGuide, LONG* fixed) {
  // One guide element serves the whole life of the command; each call only gives it the line for
  // the current locks.
  if (guide_ == nullptr) {
    const HRESULT made = ZCoCreateInstance(host::CLSID_LineElement, nullptr, CLSCTX_INPROC_SERVER,
                                           IZLineGeometry2d::iid, reinterpret_cast<void**>(&guide_));
    if (FAILED(made)) return made;
  }
  Line2d line;
  if (!GuideLineOf(locks_, &line)) return E_FAIL;
  InterfaceHolder<IZLineGeometry2d> geometry;
  HRESULT result = guide_->QueryInterface(IZLineGeometry2d::iid, geometry.OutVoid());
  if (SUCCEEDED(result)) result = geometry->SetGeometry(&line);
  // The guide is fixed before the point is tied to it, so that the solve moves the point and not
  // the guide. An output whose relation was never added stays 0, which tells the caller what to
  // remove.
  if (SUCCEEDED(result)) result = helper_.AddRelationOn(kRelationFix, guide_, -1, fixed);
  if (SUCCEEDED(result)) result = helper_.AddRelationBetween(kRelationPointOnElement, element(), 0, guide_, -1, onGuide);
  return result;
}

HRESULT SkPntCmd::UpdateElement() {
  LONG onGuide = 0;
  LONG fixed = 0;
  HRESULT result = S_OK;
  const bool guided = locks_.xLocked || (locks_.yLocked && element() != nullptr);
  if (guided && element() != nullptr) result = HoldOnGuide(&onGuide, &fixed);
  if (SUCCEEDED(result)) result = helper_.UpdateAtPoint(view_, document_, &point_, &collector_, 0);
  // Both relations serve this one solve and are removed even when it fails; otherwise each pointer
  // move would leave another pair in the engine.
  if (fixed != 0) helper_.RemoveRelation(&fixed);
  if (onGuide != 0) helper_.RemoveRelation(&onGuide);
  return result;
}

HRESULT SkPntCmd::UpdateDynamics() {
  helper_.EraseIndicators();
  HRESULT result = DrawGuides(1);
  if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(view_);
  if (SUCCEEDED(result)) result = Refresh();
  if (SUCCEEDED(result)) result = helper_.ShowIndicators(view_);
  // Set only when the whole redraw succeeded; OnIdle takes it as the sign that the fields need new
  // measures.
  if (SUCCEEDED(result)) graphicsShown_ = 1;
  return result;
}

// The guide runs across the whole view window through the point.
HRESULT SkPntCmd::DrawGuides(int show) {
  if (!show) return construction_.ClearGeometries(view_, 1);
  if (!locks_.xLocked && !locks_.yLocked && element() == nullptr) return S_OK;
  ViewPoint at{};
  ConvertWorldToView(viewGraphics_, &point_, &at);
  RECT client{};
  HWND window = nullptr;
  if (view_ != nullptr && SUCCEEDED(view_->GetWindow(&window))) GetClientRect(window, &client);
  DisplayGeometry records[2];
  char types[2];
  int count = 0;
  if (locks_.xLocked || locks_.yLocked) {
    // A locked Y gives a line level on the screen, otherwise X is locked and the line is upright;
    // with both locked, Y wins. In an 800 by 600 window with the point at pixel (200, 150), a
    // locked Y runs from (800, 150) to (0, 150).
    ViewPoint from = locks_.yLocked ? ViewPoint{client.right, at.y} : ViewPoint{at.x, client.bottom};
    ViewPoint to = locks_.yLocked ? ViewPoint{client.left, at.y} : ViewPoint{at.x, client.top};
    Point2d start{}, end{};
    ConvertViewToWorld(viewGraphics_, &from, &start);
    ConvertViewToWorld(viewGraphics_, &to, &end);
    if (CreateLine2dFromPoints(&records[count].line, start, end) != kCurveOk) return E_FAIL;
    types[count++] = kCurveKindLine;
  }
  records[count].point = point_;
  types[count++] = static_cast<char>(kCurveKindPoint);
  const int kinds[2] = {0, 0};
  const COLORREF guideColours[2] = {handleColor_, highlightColor_};
  const COLORREF markOnly[1] = {highlightColor_};
  // Colours go by record index. With a guide the point is the second record; alone it is the
  // first, and needs the one-entry array to keep the highlight colour.
  return construction_.SetGeometries(view_, 1, records, types, count, kinds, kinds, count == 2 ? guideColours : markOnly);
}

// A relationship the host refuses does not undo the point: it stays placed,
// the command waits for the next one, and the refusal is answered.
HRESULT SkPntCmd::FinishElement() {
  HRESULT result = SetOwnerToDocument(pointInterface_);
  // The relationships are committed only once the document owns the point.
  if (SUCCEEDED(result)) result = collector_.Commit(view_, 0);
  construction_.ClearGeometries(view_, 1);
  result = RecomputeFinished(result);
  Restart();
  // Only the command's own references are released here. DropElement would take the finished point
  // out of the document again.
  if (pointInterface_ != nullptr) pointInterface_->Release();
  pointInterface_ = nullptr;
  ReleaseElement();
  return result;
}

HRESULT SkPntCmd::ReleaseTemporaryElement() {
  construction_.ClearGeometries(view_, 1);
  // With no point held this changes nothing in the document, so CreateElement can call it every
  // time.
  return DropElement(&pointInterface_);
}

HRESULT SkPntCmd::ResetDisplay() {
  const HRESULT result = helper_.Reset();
  collector_.Clear();
  return result;
}

void SkPntCmd::SetPointFromPointer(Point2d pointer) { point_ = FollowPointer(locks_, point_, pointer); }

// A press accepts nothing: accepted_ is set on release, so the point can still move while the
// button is down.
void SkPntCmd::OnLButtonDown(UINT, POINT) {
  helper_.EraseIndicators();
  ProcessStep();
}

void SkPntCmd::OnLButtonUp(UINT, POINT point) {
  helper_.EraseIndicators();
  SetPointFromPointer(PointerInWorld(viewGraphics_, point));
  // Set before ProcessStep, so that IsComplete is already true in this pass; Restart clears it for
  // the next point.
  accepted_ = 1;
  helper_.LocateAt(view_, point.x, point.y, 0);
  ProcessStep();
}

void SkPntCmd::OnMouseMove(UINT, POINT point) {
  SetPointFromPointer(PointerInWorld(viewGraphics_, point));
  helper_.LocateAt(view_, point.x, point.y, 1);
  ProcessStep();
}

LRESULT SkPntCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  if (controlId == kXField) {
    // The value goes into the lock and the point together, so the point moves without waiting for
    // the pointer. From (2, 7), typing X 5 gives (5, 7); typing Y 4 then gives (5, 4), and with
    // both locks set IsComplete is true without a click.
    locks_.xLocked = 1;
    locks_.x = point_.x = commandRibbon_->GetFieldValue(kXField);
  } else if (controlId == kYField) {
    locks_.yLocked = 1;
    locks_.y = point_.y = commandRibbon_->GetFieldValue(kYField);
  } else {
    return 0;
  }
  ProcessStep();
  return 0;
}

LRESULT SkPntCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  if (controlId == kXField) {
    // The coordinate stays 0 until the pointer next moves. If this was the only lock,
    // IsGeometryValid turns false as well.
    locks_.xLocked = 0;
    locks_.x = point_.x = 0.0;
  } else if (controlId == kYField) {
    locks_.yLocked = 0;
    locks_.y = point_.y = 0.0;
  } else {
    return 0;
  }
  commandRibbon_->SetFieldValueAndEntered(static_cast<int>(controlId), 0.0, 0, 1);
  ProcessStep();
  return 0;
}

HRESULT SkPntCmd::OnIdle(LONG count) {
  const HRESULT result = SkPlace::OnIdle(count);
  if (FAILED(result)) return result;
  if (graphicsShown_ && commandRibbon_ != nullptr) {
    // The fields show where the point is while the pointer rests.
    const bool placed = element() != nullptr;
    // The last value of each entry is its keep flag: with X locked, only the Y field is written,
    // and without an element neither is.
    ShowRestingMeasures({{{1, kXField}, point_.x, !placed || locks_.xLocked != 0},
                         {{1, kYField}, point_.y, !placed || locks_.yLocked != 0}});
    // Cleared so that the fields are written once per redraw, not on every idle call.
    graphicsShown_ = 0;
  }
  return 1;
}

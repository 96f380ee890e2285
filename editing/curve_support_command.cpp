// The node commands' base: the curve taken from the selection, the node
// marks while the pointer moves, and the one click that edits and ends.
#include "editing/curve_support_command.h"

#include "editing/curve_panel.h"

#include "framework/command/command_info.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/curve_project.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

IMPLEMENT_DYNAMIC(SkCurveSupport, SkModify)

BEGIN_MESSAGE_MAP(SkCurveSupport, SkModify)
  MapMouse<&SkCurveSupport::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkCurveSupport::OnMouseMove>(WM_MOUSEMOVE),
END_MESSAGE_MAP()

namespace {

constexpr int kNodeMarkPixels = 7;
// The submenu of the context menu that the node commands offer.
constexpr int kNodeCommandMenu = 2;
// The command's one point, which only the inference asks for.
constexpr LONG kCommandPoint = 0;
constexpr LONG kPointGivenByCommand = 0x8000;

}  // namespace

SkCurveSupport::SkCurveSupport(int promptId) {
  nodes_.Reset();
  // The handle object that shows the curve next keeps the node selected.
  CurveEditState::Instance().Arm();
  const int ids[1] = {promptId};
  LoadStrings(1, ids, &prompt_);
}

void SkCurveSupport::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkCurveSupport::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kInteractiveCommandInfo, kind, other);
}

HRESULT SkCurveSupport::OnViewChange(LONG, LONG, LONG) {
  return helper_.OnViewChange();
}

int SkCurveSupport::GetContextMenuIndex() { return kNodeCommandMenu; }

// The panel shows the curve's state; the ribbons live as long as the command.
HRESULT SkCurveSupport::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkModify::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  styleRibbon_ = CreateCurveStyleRibbon(document_, this, nodes_.closed(), resources);
  commandRibbon_ = CreateCurvePanel(document_, this, resources);
  // The panel only displays here: its seven buttons are disabled, and the edit comes from the
  // click on the curve.
  for (const int id : {kCurveNextNodeButton, kCurvePreviousNodeButton, kCurveOpenButton, kCurveClosedButton,
                       kCurveTangentButton, kCurveSmoothButton, kCurveCornerButton}) {
    if (const HWND button = commandRibbon_->GetDlgItem(id)) EnableWindow(button, FALSE);
  }
  ShowCurvePanelStates(commandRibbon_, nodes_.closed(), nodes_.mode());
  // With the values gone, the next curve loaded has its continuity measured anew, even if it is
  // the same element.
  nodes_.FreeContinuity();
  return result;
}

HRESULT SkCurveSupport::OnIdle(LONG count) {
  const HRESULT result = SkModify::OnIdle(count);
  if (FAILED(result)) return result;
  // Repeated at each idle pass, so the panel follows changes to the closed flag and the mode
  // without the code that makes them having to update it.
  ShowCurvePanelStates(commandRibbon_, nodes_.closed(), nodes_.mode());
  return 1;
}

// Each step runs only if the one before succeeded. The handle colour has to be fetched before
// ShowNodes, which draws with it.
HRESULT SkCurveSupport::Activate(LONG flags) {
  HRESULT result = SkModify::Activate(flags);
  if (SUCCEEDED(result)) result = SkColorPrefs().GetColor(kHandleColor, &handleColour_);
  if (SUCCEEDED(result)) result = Reset();
  if (SUCCEEDED(result)) result = ShowNodes(true);
  return result;
}

// The marks are cleared before the base class deactivates, and both steps run even if one fails.
// If both fail, the error from clearing the marks is returned.
HRESULT SkCurveSupport::Deactivate(LONG flags) {
  const HRESULT hidden = ShowNodes(false);
  const HRESULT result = SkModify::Deactivate(flags);
  nodes_.FreeContinuity();
  return FAILED(hidden) ? hidden : result;
}

HRESULT SkCurveSupport::Reset() {
  HRESULT result = ResetState();
  if (SUCCEEDED(result)) result = ShowPrompt(prompt_);
  return result;
}

HRESULT SkCurveSupport::LoadFromSelection() {
  // The previous curve is written back and let go before another is attached, because Attach drops
  // an unwritten form.
  HRESULT result = ReleaseSelection();
  if (FAILED(result) || selectSet_ == nullptr) return result;
  if (styleRibbon_ != nullptr) {
    SendMessage(styleRibbon_->GetSafeHwnd(), kSelectSetChangedMessage, 0, reinterpret_cast<LPARAM>(selectSet_));
  }
  host::ComPtr<IUnknown> listing;
  result = selectSet_->Enumerate(listing.Out());
  const auto elements = host::QueryPtr<IEnumUnknown>(listing.Get());
  if (FAILED(result) || !elements) return FAILED(result) ? result : E_NOINTERFACE;
  host::ComPtr<IUnknown> curve;
  IUnknown* next = nullptr;
  // The loop runs to the end without stopping at a match, so with several B-splines selected the
  // last one listed is edited.
  while (elements->Next(1, &next, nullptr) == S_OK) {
    // Next hands over a reference with each element; Adopt takes it without adding another, and it
    // is released at the end of the pass.
    const host::ComPtr<IUnknown> element = host::ComPtr<IUnknown>::Adopt(next);
    if (host::QueryPtr<IZBSplineCurve2d>(element.Get())) curve = element;
  }
  // A selection without a B-spline is no error: nothing is loaded, IsNearCurve then answers false
  // and a click edits nothing.
  if (!curve) return S_OK;
  result = nodes_.Attach(curve.Get());
  if (SUCCEEDED(result)) result = nodes_.LoadFromElement();
  // Must follow the load, since the shared selection is checked against the pole count of the new
  // form.
  if (SUCCEEDED(result)) nodes_.SyncSelected();
  ShowCurvePanelStates(commandRibbon_, nodes_.closed(), nodes_.mode());
  return result;
}

HRESULT SkCurveSupport::ReleaseSelection() {
  // The result of writing is kept across Release, so the caller learns of a failed write although
  // the element is already let go.
  const HRESULT result = nodes_.Store();
  nodes_.Release();
  return result;
}

HRESULT SkCurveSupport::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  if (index != kCommandPoint || point == nullptr) return E_FAIL;
  *point = SetPoint3dFromPoint2d(dynamicPoint_);
  if (flags != nullptr) *flags = kPointGivenByCommand;
  return S_OK;
}

HRESULT SkCurveSupport::SetDynamicPoint(LONG index, const Point3d* point) {
  if (index != kCommandPoint || point == nullptr) return E_FAIL;
  dynamicPoint_ = Point2d{point->x, point->y};
  return S_OK;
}

HRESULT SkCurveSupport::ShowNodes(bool shown) {
  // Without a loaded form, a request to show the marks clears them, so none remain from an earlier
  // curve.
  if (!shown || !nodes_.loaded()) return marks_.ClearGeometries(view_, 1);
  std::vector<KeyPointRecord> records;
  HRESULT result = nodes_.BuildKeyPointRecords(view_, &records);
  if (SUCCEEDED(result)) result = marks_.BeginHandles(view_, 1, 1);
  if (SUCCEEDED(result)) {
    result = marks_.AddHandles(records.data(), static_cast<int>(records.size()), kNodeMarkPixels, handleColour_, 1, 1);
  }
  if (SUCCEEDED(result)) result = marks_.EndHandles();
  return result;
}

HRESULT SkCurveSupport::IsNearCurve(Point2d world, bool* near) {
  *near = false;
  if (!nodes_.loaded()) return S_OK;
  // The cast only satisfies the non-const pointer in the record; the distance is measured on the
  // form held by nodes_, not on a copy.
  const TypedCurve2d curve{const_cast<BspCurve2d*>(&nodes_.bezier()), kCurveKindBspline};
  double distance = 0.0;
  if (GetDistanceToTypedCurve2d(&curve, world, &distance) != 0) return E_FAIL;
  *near = distance <= intentZone_;
  return S_OK;
}

HRESULT SkCurveSupport::ReloadSelecting(int index) {
  // The element holds the newer curve at this point. Freeing first keeps the load below from
  // storing a changed old form over it.
  nodes_.Free();
  HRESULT result = nodes_.LoadFromElement();
  if (FAILED(result)) return result;
  // The element changed the curve: what goes back is its Bezier form.
  nodes_.MarkChanged();
  // The reloaded curve may have fewer poles than before, so the index is held to the last one;
  // SelectNode then moves it to the node it belongs to.
  nodes_.SelectNode(std::min(index, nodes_.count() - 1));
  nodes_.SyncSelected();
  // Reloading can keep earlier continuity values when the pole count is unchanged, so the selected
  // node and its handles are given the current mode explicitly.
  nodes_.MarkNode(nodes_.selectedNode(), nodes_.mode());
  return S_OK;
}

HRESULT SkCurveSupport::HandleClick(Point2d world) {
  dynamicPoint_ = world;
  bool near = false;
  HRESULT result = IsNearCurve(world, &near);
  // A click away from the curve changes nothing.
  if (SUCCEEDED(result) && near) result = EditAt(world);
  // The marks are redrawn only on exactly S_OK. Any other success code from EditAt skips that but
  // still reaches the refresh.
  if (result == S_OK) result = ShowNodes(true);
  if (SUCCEEDED(result)) result = Refresh();
  return result;
}

void SkCurveSupport::OnLButtonUp(UINT, POINT point) {
  // The indicators go first, so they are erased even if the point can't be converted.
  helper_.EraseIndicators();
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorld(viewGraphics_, &point, &world);
  if (SUCCEEDED(result)) result = HandleClick(world);
  // Whatever happened, the curve goes back, the element is let go and the command ends.
  ReleaseSelection();
  ResetState();
  // Stopping comes last: the curve is already written and released by then, and nothing here
  // touches the command afterwards.
  if (commandManager_ != nullptr) commandManager_->StopCommand();
}

void SkCurveSupport::OnMouseMove(UINT, POINT point) {
  // Windows can send WM_MOUSEMOVE without any movement; an unchanged position would only cause
  // needless redrawing.
  if (point.x == lastPointer_.x && point.y == lastPointer_.y) return;
  lastPointer_ = point;
  helper_.EraseIndicators();
  // The conversion stands first in the condition, so the point that GetDynamicPoint hands out
  // follows the pointer even while no curve is loaded.
  if (SUCCEEDED(ConvertViewToWorld(viewGraphics_, &point, &dynamicPoint_)) && nodes_.loaded()) {
    if (SUCCEEDED(helper_.DrawRelationshipGraphics(view_)) && SUCCEEDED(ShowNodes(true))) Refresh();
  }
  helper_.ShowIndicators(view_);
}

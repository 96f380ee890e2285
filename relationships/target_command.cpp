// Placing the pinpoint target: the snapped point, its two circles of the
// intent zone and half of it, and the click that stores it.
#include "relationships/target_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/precision_prefs.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"

IMPLEMENT_DYNCREATE(ZTargetCmd, SkPlace)

BEGIN_MESSAGE_MAP(ZTargetCmd, SkPlace)
  MapMouse<&ZTargetCmd::OnTargetMove>(WM_MOUSEMOVE),
  MapMouse<&ZTargetCmd::OnTargetClick>(WM_LBUTTONUP),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_ZTargetCmd, RUNTIME_CLASS(ZTargetCmd)};

constexpr int kPromptId = 12408;
// Runs until the user ends it; the host's second word is 1.
constexpr CommandInfo kTargetCommandInfo{kInteractiveCommand, 1};

}  // namespace

void ZTargetCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT ZTargetCmd::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kTargetCommandInfo, kind, other); }

HRESULT ZTargetCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  LoadStrings(1, &kPromptId, &prompt_);
  return Restart();
}

HRESULT ZTargetCmd::Restart() {
  SkPlace::Restart();
  hasPoint_ = 0;
  return S_OK;
}

HRESULT ZTargetCmd::Activate(LONG flags) {
  const HRESULT result = SkPlace::Activate(flags);
  if (FAILED(result)) return result;
  // As in a drag: the pinpoint's own marks stay off while this command marks the point.
  return helper_.EnterDrag();
}

HRESULT ZTargetCmd::Deactivate(LONG flags) {
  ShowTargetMarks(0);
  helper_.LeaveDrag();
  return SkPlace::Deactivate(flags);
}

HRESULT ZTargetCmd::TargetFromPointer(POINT point) {
  const ViewPoint at{point.x, point.y};
  return ConvertViewToWorld(viewGraphics_, &at, &target_);
}

void ZTargetCmd::OnTargetMove(UINT flags, POINT point) {
  if (flags == lastMove_.flags && point.x == lastMove_.x && point.y == lastMove_.y) return;
  lastMove_ = {flags, point.x, point.y};
  if (FAILED(TargetFromPointer(point))) return;
  hasPoint_ = 1;
  if (FAILED(helper_.LocateAt(view_, point.x, point.y, 1))) return;
  ProcessStep();
}

HRESULT ZTargetCmd::UpdateElement() {
  if (hasPoint_ == 0) return S_OK;
  return helper_.UpdateAtPoint(view_, document_, &target_, &collector_, 0);
}

HRESULT ZTargetCmd::UpdateDynamics() {
  HRESULT result = helper_.EraseIndicators();
  if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(view_);
  if (SUCCEEDED(result)) result = ShowTargetMarks(1);
  if (SUCCEEDED(result)) result = Refresh();
  if (SUCCEEDED(result)) result = helper_.ShowIndicators(view_);
  return result;
}

HRESULT ZTargetCmd::ShowTargetMarks(int show) {
  if (show == 0) return targetDisplay_.ClearGeometries(view_, 1);
  DisplayGeometry circles[2];
  // Diameters: the outer circle's radius is the intent zone, the inner one's half of it.
  if (CreateEllipse2d(&circles[0].ellipse, target_, 2 * intentZone_, 2 * intentZone_, 0.0) != kCurveOk ||
      CreateEllipse2d(&circles[1].ellipse, target_, intentZone_, intentZone_, 0.0) != kCurveOk) {
    return E_FAIL;
  }
  const char types[2] = {kCurveKindEllipse, kCurveKindEllipse};
  return targetDisplay_.SetGeometries(view_, 1, circles, types, 2, nullptr, nullptr, nullptr);
}

HRESULT ZTargetCmd::ResetDisplay() {
  const HRESULT result = helper_.Reset();
  collector_.Clear();
  return result;
}

HRESULT ZTargetCmd::ShowStepPrompt() {
  ShowTargetPrompt();
  return S_OK;
}

HRESULT ZTargetCmd::ShowTargetPrompt() {
  ShowPrompt(prompt_);
  return S_OK;
}

void ZTargetCmd::OnTargetClick(UINT, POINT point) {
  SkPrecisionPrefs precision;
  if (FAILED(helper_.EraseIndicators()) || FAILED(TargetFromPointer(point))) return;
  // A click before any move still places the target where it is.
  hasPoint_ = 1;
  if (FAILED(helper_.LocateAt(view_, point.x, point.y, 0)) || FAILED(UpdateElement()) || FAILED(ProcessStep())) return;
  if (FAILED(precision.SetTarget(target_.x, target_.y))) return;
  if (commandManager_ != nullptr) commandManager_->StopCommand();
}

// The settings side of the inference helper: the hooks read the user's
// options, and the locate waits for a pause when the user asks for that.
#include "framework/inference/sk_sm_helper.h"

#include "catalogue/class_ids.h"
#include "framework/inference/pinpoint_classes.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"

namespace {

constexpr int kSecondAxis = 1;

}  // namespace

SkSMHelper::SkSMHelper() {
  LoadRelationKinds();
  SkSMHelper::LoadDisplaySettings();
  SkSMHelper::LoadLocateTolerance();
  SkSMHelper::LoadEngineSettings();
}

SkSMHelper::~SkSMHelper() = default;

HRESULT SkSMHelper::LocateAt(IUnknown* view, LONG x, LONG y, LONG deferred) {
  if (showOnPause_ != 0 && deferred == 1) {
    pendingX_ = x;
    pendingY_ = y;
    locatePending_ = true;
    return S_OK;
  }
  locatePending_ = false;
  return LocateAndHighlight(view, x, y);
}

HRESULT SkSMHelper::LocatePending(IUnknown* view) {
  if (showOnPause_ == 0 || !locatePending_) return S_OK;
  locatePending_ = false;
  return LocateAndHighlight(view, pendingX_, pendingY_);
}

HRESULT SkSMHelper::LoadEngineSettings() {
  HRESULT result = S_OK;
  if (engine() != nullptr) {
    SkRelationPrefs relations;
    InferenceLocateSettings settings{};
    result = relations.GetToleranceZone(&settings.toleranceZone);
    if (SUCCEEDED(result)) result = relations.GetInferFlag(1, &settings.endPoints);
    if (SUCCEEDED(result)) result = relations.GetInferFlag(2, &settings.midPoints);
    if (SUCCEEDED(result)) result = relations.GetInferFlag(3, &settings.centers);
    if (SUCCEEDED(result)) result = engine()->SetLocateSettings(&settings);
  }
  if (FAILED(result)) return result;
  locatePending_ = false;
  return SkRelationPrefs().GetShowRelationshipOnPause(&showOnPause_);
}

HRESULT SkSMHelper::LoadDisplaySettings() { return SkColorPrefs().GetColor(kHandleColor, &handleColor_); }

HRESULT SkSMHelper::LoadLocateTolerance() { return SkRelationPrefs().GetToleranceZone(&locateTolerance_); }

HRESULT SkSMHelper::RegisterTargetClasses() {
  IZInferenceEngine* inference = engine();
  if (inference == nullptr) return S_OK;
  HRESULT result = S_OK;
  for (const CLSID& target : {kPinpointPointTargetClass, kPinpointAxesTargetClass}) {
    if (FAILED(result = inference->EnableTargetClass(target))) return result;
  }
  for (const CLSID& relation : {catalogue::CLSID_ZPinPointCmd, kPinpointFirstAxisClass, kPinpointSecondAxisClass}) {
    if (FAILED(result = inference->EnableRelationClass(relation))) return result;
  }
  return result;
}

HRESULT SkSMHelper::GetPinpointFlags(LONG* running, LONG* axesOn) {
  const HRESULT result = precision_.GetPinRunning(running);
  if (FAILED(result)) return result;
  return precision_.GetPinAxesOn(axesOn);
}

HRESULT SkSMHelper::SetSecondAxisLock(LONG on) { return precision_.SetPinAxisFlag(kSecondAxis, on); }
HRESULT SkSMHelper::SetTarget(double x, double y) { return precision_.SetTarget(x, y); }
HRESULT SkSMHelper::GetTarget(Point2d* target) { return precision_.GetTarget(target); }
HRESULT SkSMHelper::GetRotation(double* angle, double* sine, double* cosine, int* axisClass) {
  return precision_.GetRotationTrig(angle, sine, cosine, axisClass);
}

// The circle command's radius and diameter fields, and what a driving
// command may set and feed through the placement control.
#include "placement/circle_command.h"

#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/inference/iz_inference_engine.h"
#include "host/inference/relationship_classes.h"
#include "placement/geometry/keyed_value.h"
#include "platform/win32/message_box.h"

// Reads the typed radius or diameter; 0 with a beep and the field put back
// when it is refused.
HRESULT SkCirCmd::TakeKeyedRadius(int controlId) {
  const double typed = commandRibbon_ != nullptr ? commandRibbon_->GetFieldValue(controlId) : 0.0;
  // Both fields share one stored value, the radius: a diameter is halved on the way in and doubled
  // on the way out. An accepted diameter of 30 gives radius_ 15, and the radius field then shows
  // 15.
  const bool diameter = controlId == fields_[kDiameterKind].controlId;
  double size = 0.0;
  if (!TakeKeyedLength(typed, &size)) {
    MessageBeep(kSimpleBeep);
    const double previous = diameter ? 2.0 * radius_ : radius_;
    // radius_ still has its old value here, so the field goes back to the radius in force with its
    // lock state unchanged. The S_FALSE then stops OnValueEntered, which goes on only for S_OK.
    if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(controlId, previous, radiusLocked_, 1);
    return S_FALSE;
  }
  if (typed < 0.0 && commandRibbon_ != nullptr) commandRibbon_->SetFieldValue(controlId, size, 0);
  if (listener_ != nullptr) {
    // The listener hears of the value before radius_ changes, so a failure from it leaves the old
    // radius in place.
    const HRESULT result = listener_->OnChildNotify(controlId, size);
    if (FAILED(result)) return result;
  }
  radius_ = diameter ? size * 0.5 : size;
  if (commandRibbon_ != nullptr) {
    if (diameter && fields_[kRadiusKind].present) commandRibbon_->SetFieldValue(fields_[kRadiusKind].controlId, radius_, 0);
    if (!diameter && fields_[kDiameterKind].present) commandRibbon_->SetFieldValue(fields_[kDiameterKind].controlId, 2.0 * radius_, 0);
  }
  return S_OK;
}

// The engine holds the keyed radius instead of the points it replaces.
HRESULT SkCirCmd::LockRadiusRelations() {
  // Without an element there is nothing to relate yet; CreateElement adds the radius relation
  // later, when radiusLocked_ is set.
  if (element() == nullptr) return S_OK;
  // OnValueEntered sets radiusLocked_ only after this call, so the flag still tells a repeated
  // entry, which updates the existing relation, from a first one, which adds it.
  if (radiusLocked_) return helper_.SetRelationValue(radiusRelation_, radius_);
  HRESULT result = helper_.AddValueRelationOn(kRelationRadius, element(), -1, radius_, &radiusRelation_);
  if (FAILED(result)) return result;
  // A start that lies on another element keeps its through-point relation even with the radius
  // fixed.
  if (firstPointRelation_ != 0 && !startOnCurve_) helper_.RemoveRelation(&firstPointRelation_);
  if (secondPointRelation_ != 0) helper_.RemoveRelation(&secondPointRelation_);
  return S_OK;
}

LRESULT SkCirCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  const bool known = (fields_[kRadiusKind].present && id == fields_[kRadiusKind].controlId) ||
                     (fields_[kDiameterKind].present && id == fields_[kDiameterKind].controlId);
  if (!known) return 0;
  if (TakeKeyedRadius(id) != S_OK) return 0;
  if (FAILED(LockRadiusRelations())) return 0;
  radiusLocked_ = 1;
  // With the radius fixed, the third point need not lie on the circle; it picks between the two
  // circles of that radius through the first two points.
  if (phase_ == kPhaseThirdPoint) {
    phase_ = kPhaseThirdPointOfRadius;
    RecentreOnThirdPoint();
  }
  ProcessStep();
  return 0;
}

// The points hold the circle again where the radius did.
HRESULT SkCirCmd::UnlockRadiusRelations() {
  if (element() == nullptr || !radiusLocked_) return S_OK;
  HRESULT result = helper_.RemoveRelation(&radiusRelation_);
  if (SUCCEEDED(result) && ThreePointKind() && accepted_[1]) {
    result = helper_.AddPointRelationOn(kRelationThroughPoint, element(), -1, points_[1].x, points_[1].y,
                                        &secondPointRelation_);
  } else if (SUCCEEDED(result) && AssistEngaged() && accepted_[0] && firstPointRelation_ == 0) {
    result = helper_.AddPointRelationOn(kRelationThroughPoint, element(), -1, points_[0].x, points_[0].y,
                                        &firstPointRelation_);
  }
  return result;
}

LRESULT SkCirCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  radius_ = 0.0;
  // The relations must go while radiusLocked_ is still set, since UnlockRadiusRelations does
  // nothing once it is 0.
  if (FAILED(UnlockRadiusRelations())) return 0;
  radiusLocked_ = 0;
  ShowRadiusFields(0);
  if (commandRibbon_ != nullptr) commandRibbon_->FocusField(static_cast<int>(controlId));
  if (phase_ == kPhaseThirdPointOfRadius) {
    phase_ = kPhaseThirdPoint;
    if (circleInterface_ != nullptr) {
      if (CreateCircle2dThroughPoints(&circle_, points_[0], points_[1], points_[2]) != kCurveOk) return 0;
      circleInterface_->SetCurve(&circle_);
    }
  }
  ProcessStep();
  return 0;
}

HRESULT SkCirCmd::SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                    const int* kinds, const int* controlIds) {
  return TakeRibbonTemplate(document, resources, templateId, count, kinds, controlIds, fields_, 2);
}

HRESULT SkCirCmd::SetPromptIds(int count, const int* stringIds) {
  // Counts outside 0 to 6 are ignored with success, and the earlier prompts stay.
  if (count < 0 || count > 6) return S_OK;
  SkPlace::SetPromptIds(count, stringIds);
  return LoadStrings(count, stringIds, prompts_);
}

HRESULT SkCirCmd::InputPoint(LONG pointId, double x, double y) {
  if (pointId != stepIndex_) return S_OK;
  // The call goes to the base version, since this class's own CancelPlacement would also restart
  // the command.
  SkPlace::CancelPlacement();
  StoreClick({x, y});
  if (IsDuplicateOfEarlier(stepIndex_)) {
    MessageBeep(kSimpleBeep);
    accepted_[stepIndex_] = 0;
  }
  return ProcessStep();
}

// A chained start stands in for the first click: the key-point relationship goes into the first
// collector, and the assist begins from it, as OnLButtonUp does after the first click of a tangent
// circle.
HRESULT SkCirCmd::SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) {
  const Point2d start{x, y};
  const HRESULT result = collectors_[0].CreateRelationshipAtPoint(
      host::InferredClassId(host::InferenceClass::kKeyPoint), start, previous, keyPoint);
  if (FAILED(result)) return result;
  return assist_.Begin(&collectors_[0], start);
}

HRESULT SkCirCmd::CancelPlacement() {
  const HRESULT result = SkPlace::CancelPlacement();
  Restart();
  ShowStepPrompt();
  return result;
}

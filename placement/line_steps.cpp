// The line command's steps: when a line can be shown and finished, the line
// made from the points or from a start, a length and an angle, the relations
// that hold what is typed or clicked, and the pointer, clicks and key-ins.
#include "placement/line_command.h"

#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "placement/geometry/keyed_value.h"
#include "platform/win32/message_box.h"

BEGIN_MESSAGE_MAP(SkLineCmd, PlacementCommand)
  MapMessage<&SkLineCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkLineCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkLineCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkLineCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkLineCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkLineCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

int SkLineCmd::IsComplete() {
  if (strokeMode_) return 1;
  return accepted_[0] && (accepted_[1] || (lengthLocked_ && angleLocked_));
}

int SkLineCmd::IsGeometryValid() {
  const bool valid = !strokeMode_ && given_[0] && (given_[1] || (lengthLocked_ && angleLocked_)) &&
                     !(assist_.IsEngaged() && assist_.direction() == SkDragAssist::kUndecided);
  if (!valid && element() != nullptr) {
    RemoveEngineRelations();
    helper_.SetDynamicElement(nullptr);
    ReleaseTemporaryElement();
  }
  return valid;
}

void SkLineCmd::RemoveEngineRelations() {
  helper_.RemoveRelation(&startRelation_);
  helper_.RemoveRelation(&endRelation_);
  helper_.RemoveRelation(&angleRelation_);
  helper_.RemoveRelation(&lengthRelation_);
}

HRESULT SkLineCmd::ComputeGeometry() {
  if (strokeMode_) {
    line_ = *static_cast<const Line2d*>(strokeCurve_.curve);
    return S_OK;
  }
  int error = kCurveOk;
  if (lengthLocked_ && angleLocked_) {
    error = CreateLine2dFromPointAngle(&line_, points_[0], angle_, length_);
  } else {
    if (IsEqualPoint2d(points_[0], points_[1])) return E_INVALIDARG;
    error = CreateLine2dFromPoints(&line_, points_[0], points_[1]);
  }
  return error == kCurveOk ? S_OK : E_FAIL;
}

HRESULT SkLineCmd::CreateElement() {
  helper_.Reset();
  ReleaseTemporaryElement();
  HRESULT result = ComputeGeometry();
  if (result == E_INVALIDARG) return S_OK;
  if (FAILED(result)) return result;
  result = HoldNewElement(HCreateLine2d, &line_, &lineInterface_);
  if (SUCCEEDED(result)) result = collectors_[0].BindOperand(element(), 0);
  if (FAILED(result)) return result;
  if (strokeMode_) {
    return strokeCapture_.ApplyRelationships(element(), nullptr, kStrokeLine, document_, view_, &helper_);
  }
  result = helper_.SetDynamicElement(element());
  if (SUCCEEDED(result) && angleLocked_) {
    result = helper_.AddValueRelationOn(kRelationAngle, element(), -1, angle_, &angleRelation_);
  }
  if (SUCCEEDED(result) && lengthLocked_) {
    result = helper_.AddValueRelationOn(kRelationLength, element(), -1, length_, &lengthRelation_);
  }
  if (FAILED(result)) return result;
  if (assist_.IsEngaged() || !accepted_[0]) {
    if (assist_.IsEngaged()) result = assist_.AddEngineRelations(&helper_, element());
    if (SUCCEEDED(result)) result = helper_.AddRelationFromCollector(0, &collectors_[0], &startRelation_);
    if (SUCCEEDED(result)) result = helper_.AddRelationFromCollector(0, &collectors_[1], &endRelation_);
    return result;
  }
  // The start stays where it was clicked.
  return helper_.AddRelationOn(kRelationFix, element(), 0, &startRelation_);
}

HRESULT SkLineCmd::UpdateElement() {
  // A stroke being drawn moves only the capture's ink: nothing is inferred
  // for the start until the stroke is recognised and placed.
  if (!given_[step_] || (strokeUnderWay_ && !strokeMode_)) return S_OK;
  HRESULT result = helper_.UpdateAtPoint(view_, document_, &points_[step_], &collectors_[step_], step_);
  if (FAILED(result) || lineInterface_ == nullptr) return result;
  // From a clicked start the line takes typed values exactly, not as near
  // as the engine's solve comes: both give the whole line, one keeps the
  // start and the other measure.
  if (accepted_[0] && lengthLocked_ && angleLocked_ && !strokeMode_) {
    result = ComputeGeometry();
    if (SUCCEEDED(result)) result = lineInterface_->SetCurve(&line_);
    return result;
  }
  if (accepted_[0] && !strokeMode_) {
    if (lengthLocked_) result = lineInterface_->SetLength(length_);
    if (SUCCEEDED(result) && angleLocked_) result = lineInterface_->SetAngle(angle_);
    if (FAILED(result)) return result;
  }
  result = lineInterface_->GetCurve(&line_);
  if (SUCCEEDED(result) && assist_.IsEngaged()) {
    GetLine2dEndPoints(&line_, &points_[0], &points_[1]);
    assist_.SetStartPoint(points_[0]);
  }
  return result;
}

// A press for the start may begin a free-hand stroke, from the point the
// inference snapped it to.
void SkLineCmd::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  if (!accepted_[0] && !lengthLocked_ && !angleLocked_ && strokeInput_) {
    BeginStroke(flags, point, &points_[0], &collectors_[0], 0);
  }
  ProcessStep();
}

void SkLineCmd::OnLButtonUp(UINT flags, POINT point) {
  TakeClickAt(flags, PointerInWorld(viewGraphics_, point), point);
}

void SkLineCmd::TakeClickAt(UINT flags, Point2d click, POINT pixel) {
  if (commandRibbon_ != nullptr) commandRibbon_->FocusCurrentField();
  helper_.EraseIndicators();
  if (strokeUnderWay_ && PlaceStroke(flags, points_[step_], kStrokeLine, 1, &strokeMode_, 1)) return;
  points_[step_] = click;
  given_[step_] = accepted_[step_] = 1;
  helper_.LocateAt(view_, pixel.x, pixel.y, 0);
  UpdateElement();
  if (step_ == 1 && IsEqualPoint2d(points_[1], points_[0])) {
    // An end on the start gives no line: the click is refused.
    MessageBeep(kSimpleBeep);
    accepted_[1] = 0;
  }
  points_[step_] = click;
  if (step_ == 0) assist_.Begin(&collectors_[0], click);
  ProcessStep();
}

void SkLineCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  points_[step_] = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  if (!CaptureStrokeMove(flags, point)) {
    given_[step_] = 1;
    if (assist_.IsEngaged()) FollowDragDirection();
  }
  ProcessStep();
}

// Until the drag shows which way the line leaves its anchor, no line is shown.
void SkLineCmd::FollowDragDirection() {
  assist_.OnMouseMove(&helper_, points_[step_].x, points_[step_].y, element(), intentZone_);
  if (element() == nullptr || assist_.direction() != SkDragAssist::kUndecided) return;
  helper_.Reset();
  lengthRelation_ = angleRelation_ = startRelation_ = endRelation_ = 0;
  collectors_[1].Clear();
  ReleaseTemporaryElement();
}

LRESULT SkLineCmd::OnRButtonUp(WPARAM keyFlags, LPARAM point) {
  const LRESULT result = SkPlace::OnRButtonUp(keyFlags, point);
  chain_.newChain = 1;
  given_[0] = accepted_[0] = 0;
  step_ = 0;
  return result;
}

// A typed value is held on the line while it follows the pointer.
HRESULT SkLineCmd::HoldKeyedValue(LONG kind, double value, LONG* relation, int locked) {
  if (element() == nullptr) return S_OK;
  if (locked) return helper_.SetRelationValue(*relation, value);
  return helper_.AddValueRelationOn(kind, element(), -1, value, relation);
}

LRESULT SkLineCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (fields_[kAngleKind].present && id == fields_[kAngleKind].controlId) {
    angle_ = commandRibbon_->GetFieldValue(id);
    if (listener_ != nullptr && FAILED(listener_->OnChildNotify(id, angle_))) return 0;
    HoldKeyedValue(kRelationAngle, angle_, &angleRelation_, angleLocked_);
    angleLocked_ = 1;
  } else if (fields_[kLengthKind].present && id == fields_[kLengthKind].controlId) {
    const double typed = commandRibbon_->GetFieldValue(id);
    double length = 0.0;
    if (!TakeKeyedLength(typed, &length)) {
      MessageBeep(kSimpleBeep);
      commandRibbon_->SetFieldValueAndEntered(id, length_, lengthLocked_, 1);
      return 0;
    }
    if (typed < 0.0) commandRibbon_->SetFieldValue(id, length, 0);
    length_ = length;
    if (listener_ != nullptr && FAILED(listener_->OnChildNotify(id, length_))) return 0;
    HoldKeyedValue(kRelationLength, length_, &lengthRelation_, lengthLocked_);
    lengthLocked_ = 1;
  } else {
    return 0;
  }
  ProcessStep();
  return 0;
}

LRESULT SkLineCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (fields_[kAngleKind].present && id == fields_[kAngleKind].controlId) {
    if (element() != nullptr && angleLocked_) helper_.RemoveRelation(&angleRelation_);
    angle_ = 0.0;
    angleLocked_ = 0;
  } else if (fields_[kLengthKind].present && id == fields_[kLengthKind].controlId) {
    if (element() != nullptr && lengthLocked_) helper_.RemoveRelation(&lengthRelation_);
    length_ = 0.0;
    lengthLocked_ = 0;
  } else {
    return 0;
  }
  commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
  points_[given_[1] ? 1 : 0] = PointerInWorld(viewGraphics_, lastPointer_.pixel());
  ProcessStep();
  return 0;
}

// A driver's point (the end the chain goes on from) is taken exactly as
// given, not at the pixel it falls on.
HRESULT SkLineCmd::InputPoint(LONG pointId, double x, double y) {
  if (pointId != step_) return S_OK;
  const Point2d world{x, y};
  ViewPoint pixel{};
  ConvertWorldToView(viewGraphics_, &world, &pixel);
  TakeClickAt(0, world, POINT{pixel.x, pixel.y});
  return S_OK;
}

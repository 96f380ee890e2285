// The ellipse command's steps: when the input is enough, the ellipse it
// gives, the element made from it with the relations that keep what is
// fixed, and the pointer and clicks that feed the points.
#include "placement/ellipse_command.h"

#include "framework/create/create_elements.h"
#include "framework/ribbon/z_ribbon.h"
#include "framework/strokes/recognized_curve.h"
#include "host/control/control_messages.h"
#include "host/curves2d/ellipse2d.h"
#include "host/inference/iz_inference_engine.h"
#include "platform/win32/message_box.h"

BEGIN_MESSAGE_MAP(SkEllipseCmd, PlacementCommand)
  MapMouse<&SkEllipseCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkEllipseCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkEllipseCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkEllipseCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkEllipseCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

EllipseInput SkEllipseCmd::Input() const {
  EllipseInput input;
  input.centreMode = mode_ == kModeCentre ? 1 : 0;
  const int first = FirstStep();
  for (int i = 0; i < 3; ++i) {
    input.given[i] = given_[first + i];
    input.accepted[i] = accepted_[first + i];
    input.points[i] = points_[first + i];
  }
  input.firstRadius = firstRadius_.value;
  input.firstLocked = firstRadius_.locked;
  input.secondRadius = secondRadius_.value;
  input.secondLocked = secondRadius_.locked;
  input.angle = angle_.value;
  input.angleLocked = angle_.locked;
  return input;
}

// Centre mode: the centre, the end of the first axis at ellipse angle 0 and
// the ellipse as a whole; axis mode: the end at angle pi, the end at 0 and
// the whole ellipse.
LONG SkEllipseCmd::KeyPointOfStep(int step) const {
  constexpr LONG kKeyPoints[] = {0, 1, -1, 3, 1, -1};
  return kKeyPoints[step];
}

int SkEllipseCmd::IsComplete() {
  if (mode_ == kModeStroke) return 1;
  const int first = FirstStep();
  return accepted_[first] && (accepted_[first + 1] || (angle_.locked && firstRadius_.locked)) &&
         (accepted_[first + 2] || secondRadius_.locked);
}

int SkEllipseCmd::IsGeometryValid() {
  if (mode_ == kModeStroke) return 0;
  const int first = FirstStep();
  const int valid =
      given_[first] && (given_[first + 1] || firstRadius_.locked) && (given_[first + 2] || secondRadius_.locked);
  if (!valid && element() != nullptr) {
    firstRadius_.relation = secondRadius_.relation = angle_.relation = 0;
    for (LONG& relation : fixRelations_) relation = 0;
    ForgetUnfinishedElement();
  }
  return valid;
}

HRESULT SkEllipseCmd::ComputeGeometry() {
  if (mode_ == kModeStroke) {
    // A copy: the record stays the capture's.
    ellipse_ = *static_cast<const Ellipse2d*>(strokeCurve_.curve);
    return S_OK;
  }
  return ComputeEllipseGeometry(Input(), &ellipse_);
}

HRESULT SkEllipseCmd::CreateElement() {
  helper_.Reset();
  ReleaseTemporaryElement();
  HRESULT result = ComputeGeometry();
  if (result == E_INVALIDARG) return S_OK;
  if (FAILED(result)) return result;
  if (!IsValidEllipse2d(&ellipse_)) return E_FAIL;
  // Told once: the step stops with the failure until the input starts again.
  result = HoldNewElementOrReport(HCreateEllipse2d, &ellipse_, &ellipseInterface_,
                                  "HCreateEllipse2d Function Failed on Create Ellipse", &creationFailed_);
  if (FAILED(result)) return result;
  if (mode_ == kModeStroke) {
    return strokeCapture_.ApplyRelationships(element(), nullptr, strokeCurve_.kind, document_, view_, &helper_);
  }
  helper_.SetDynamicElement(element());
  result = RegisterValueRelations();
  if (SUCCEEDED(result)) result = RegisterFixRelations();
  return result;
}

// The engine holds what was typed.
HRESULT SkEllipseCmd::RegisterValueRelations() {
  const struct {
    LockedValue* value;
    LONG kind;
  } kinds[] = {{&angle_, kRelationEllipseAngle},
               {&firstRadius_, kRelationMajorRadius},
               {&secondRadius_, kRelationMinorRadius}};
  for (const auto& each : kinds) {
    if (!each.value->locked) continue;
    const HRESULT result = helper_.AddValueRelationOn(each.kind, element(), -1, each.value->value, &each.value->relation);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// The engine keeps the clicked centre and axis ends where they were clicked.
HRESULT SkEllipseCmd::RegisterFixRelations() {
  HRESULT result = S_OK;
  if (mode_ == kModeCentre && accepted_[0]) {
    collectors_[0].BindOperandOrDrop(element(), KeyPointOfStep(0));
    result = helper_.AddRelationOn(kRelationFix, element(), 0, &fixRelations_[0]);
  }
  if (SUCCEEDED(result) && mode_ == kModeAxis && accepted_[3] && accepted_[4]) {
    collectors_[3].BindOperandOrDrop(element(), KeyPointOfStep(3));
    collectors_[4].BindOperandOrDrop(element(), KeyPointOfStep(4));
    result = helper_.AddRelationOn(kRelationFix, element(), 0, &fixRelations_[2]);
    if (SUCCEEDED(result)) result = helper_.AddRelationOn(kRelationFix, element(), 1, &fixRelations_[3]);
  }
  if (SUCCEEDED(result) && mode_ == kModeCentre && accepted_[1]) {
    collectors_[1].BindOperandOrDrop(element(), KeyPointOfStep(1));
    result = helper_.AddRelationOn(kRelationFix, element(), 1, &fixRelations_[1]);
  }
  return result;
}

HRESULT SkEllipseCmd::RemoveFixRelations() {
  for (LONG& relation : fixRelations_) {
    if (relation == 0) continue;
    const HRESULT result = helper_.RemoveRelation(&relation);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// The points give the whole ellipse: it takes them exactly, not as near as
// the engine's solve comes, and keeps its last shape while the point on it
// lies outside the band.
HRESULT SkEllipseCmd::RebuildFromInput() {
  int shown = 0;
  const HRESULT result = RebuildEllipseThroughPoint(Input(), &ellipse_, &shown);
  if (result == S_OK || result == S_FALSE) ellipseShown_ = shown;
  if (ellipseInterface_ == nullptr) return S_OK;
  if (!IsValidEllipse2d(&ellipse_)) return E_FAIL;
  return ellipseInterface_->SetCurve(&ellipse_);
}

HRESULT SkEllipseCmd::UpdateElement() {
  if (mode_ == kModeStroke || strokeUnderWay_) return S_OK;
  const int step = stepIndex_ - FirstStep();
  Point2d* point = &points_[stepIndex_];
  SkConstraintCollector* collector = &collectors_[stepIndex_];
  HRESULT result = S_OK;
  if (given_[stepIndex_]) {
    LONG ok = 0;
    if (step == 1 && secondRadius_.locked && element() != nullptr) {
      result = helper_.InferKeyPointAtPoint(view_, document_, point, collector, phase_, &ok);
    } else if (step == 2 && element() != nullptr) {
      result = helper_.InferElementAtPoint(view_, document_, point, collector, &ok);
    } else {
      result = helper_.UpdateAtPoint(view_, document_, point, collector, phase_);
    }
    if (FAILED(result)) return result;
  }
  if (element() == nullptr) return S_OK;
  result = RebuildFromInput();
  if (FAILED(result)) return result;
  collector->BindOperandOrDrop(element(), KeyPointOfStep(stepIndex_));
  return S_OK;
}

HRESULT SkEllipseCmd::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  if (index != phase_) return E_FAIL;
  *point = SetPoint3dFromPoint2d(points_[stepIndex_]);
  *flags = kCommandDrivenPoint;
  return S_OK;
}

// The inference moved the point the pointer drives: the ellipse follows.
HRESULT SkEllipseCmd::SetDynamicPoint(LONG index, const Point3d* point) {
  if (index != phase_) return E_FAIL;
  points_[stepIndex_] = {point->x, point->y};
  return RebuildFromInput();
}

bool SkEllipseCmd::IsRefusedPoint(Point2d point) const {
  if (mode_ == kModeCentre) return stepIndex_ >= 1 && IsEqualPoint2d(point, points_[0]);
  if (stepIndex_ == 4) return IsEqualPoint2d(point, points_[3]);
  return stepIndex_ == 5 && (IsEqualPoint2d(point, points_[3]) || IsEqualPoint2d(point, points_[4]));
}

void SkEllipseCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  points_[stepIndex_] = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  if (CaptureStrokeMove(flags, point)) return;
  given_[stepIndex_] = 1;
  ProcessStep();
}

// A press at the first point may start a free-hand stroke, from the point
// the inference snapped it to, while nothing is keyed.
void SkEllipseCmd::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  const bool anyLocked = firstRadius_.locked || secondRadius_.locked || angle_.locked;
  if (stepIndex_ != FirstStep() || anyLocked || !strokeInput_) return;
  if (BeginStroke(flags, point, &points_[stepIndex_], &collectors_[stepIndex_], phase_)) ShowStepPrompt();
}

// A point on the centre or an axis end beeps and is not taken: the ellipse
// keeps the shape it had, also when the inference snapped the click there.
void SkEllipseCmd::OnLButtonUp(UINT flags, POINT point) {
  if (commandRibbon_ != nullptr) commandRibbon_->FocusCurrentField();
  helper_.EraseIndicators();
  if (strokeUnderWay_) {
    const bool handled = PlaceStroke(flags, points_[stepIndex_], kStrokeEllipse, 0, &mode_, kModeStroke);
    ShowStepPrompt();
    if (handled) return;
  }
  const Point2d world = PointerInWorld(viewGraphics_, point);
  const int step = stepIndex_;
  const Ellipse2d before = ellipse_;
  const Point2d pointBefore = points_[step];
  if (IsRefusedPoint(world)) {
    MessageBeep(kSimpleBeep);
    return;
  }
  points_[step] = world;
  given_[step] = accepted_[step] = 1;
  helper_.LocateAt(view_, point.x, point.y, 0);
  UpdateElement();
  if (IsRefusedPoint(points_[step])) {
    MessageBeep(kSimpleBeep);
    accepted_[step] = 0;
    points_[step] = pointBefore;
    ellipse_ = before;
    if (ellipseInterface_ != nullptr) ellipseInterface_->SetCurve(&ellipse_);
    return;
  }
  ProcessStep();
}

// The circle command's steps: when the input is enough, the circle it gives,
// the element made from it with the relations that keep what is fixed, and
// the pointer and clicks that feed the points.
#include "placement/circle_command.h"

#include "framework/create/create_elements.h"
#include "framework/document/document_helpers.h"
#include "framework/place/place_geometry.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "platform/win32/message_box.h"

// Turns pointer moves, clicks, typed radii and recognised strokes into a circle that is a real
// element while it is being placed. The mouse handlers write points_, given_ and accepted_ at
// stepIndex_ and then call ProcessStep; given_ marks a point the pointer supplies, accepted_ one
// that a click has settled. Input gathers this state for ComputeGeometry, and CreateElement makes
// the element from circle_ and registers its relations. UpdateElement then lets inference move it,
// with GetDynamicPoint and SetDynamicPoint passing the driven point to and fro. The relation ids
// are shared with the handlers for typed values.
BEGIN_MESSAGE_MAP(SkCirCmd, PlacementCommand)
  MapMouse<&SkCirCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkCirCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkCirCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkCirCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMessage<&SkCirCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkCirCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

bool SkCirCmd::AssistEngaged() const { return mode_ == kCircleTangent && assist_.IsEngaged(); }

bool SkCirCmd::ThreePointKind() const {
  return mode_ == kCircleThreePoints || (mode_ == kCircleTangent && !AssistEngaged());
}

CircleInput SkCirCmd::Input() const {
  CircleInput input;
  input.mode = mode_;
  input.assistEngaged = AssistEngaged();
  for (int i = 0; i < 3; ++i) {
    input.given[i] = given_[i];
    input.points[i] = points_[i];
  }
  input.radius = radius_;
  input.radiusLocked = radiusLocked_;
  input.directionUndecided = assist_.direction() == SkDragAssist::kUndecided;
  if (input.assistEngaged) {
    Point2d anchor{}, towards{};
    assist_.GetTangentLine(&anchor, &towards);
    // When the two points give no line, the direction counts as undecided, whatever the assist
    // says.
    if (CreateLine2dFromPoints(&input.tangentLine, anchor, towards) != kCurveOk) input.directionUndecided = 1;
  }
  return input;
}

int SkCirCmd::IsComplete() {
  // A recognised circle is whole as it comes.
  if (mode_ == kCircleFromStroke) return 1;
  // A typed radius stands in for the second click, so a centre circle is then whole after one
  // click. The three-point kind still needs all three, as its third point chooses the side.
  if (mode_ == kCircleCentre) return accepted_[1] || (accepted_[0] && radiusLocked_);
  if (AssistEngaged()) return accepted_[0] && accepted_[1];
  return accepted_[0] && accepted_[1] && accepted_[2];
}

// This asks less than IsComplete: the newest point need only be given by the pointer, so the
// circle can be shown before the click.
int SkCirCmd::IsGeometryValid() {
  int valid = 0;
  if (mode_ == kCircleCentre) {
    valid = (given_[0] && radiusLocked_) || given_[1];
  } else if (AssistEngaged()) {
    valid = accepted_[0] && given_[1] && assist_.direction() != SkDragAssist::kUndecided;
  } else if (mode_ != kCircleFromStroke) {
    valid = accepted_[0] && ((accepted_[1] && given_[2]) || (given_[1] && radiusLocked_));
  }
  if (!valid && element() != nullptr) {
    // The order matters: the relations are cleared, their ids zeroed and the helper detached
    // before the element is released. A stale id would otherwise reach RemoveRelation or
    // SetRelationValue later.
    if (helper_.engine() != nullptr) helper_.engine()->ClearRelations();
    radiusRelation_ = secondPointRelation_ = firstPointRelation_ = 0;
    helper_.SetDynamicElement(nullptr);
    ReleaseTemporaryElement();
  }
  return valid;
}

HRESULT SkCirCmd::ComputeGeometry() {
  if (mode_ == kCircleFromStroke) {
    circle_ = *static_cast<const Ellipse2d*>(strokeCurve_.curve);
    return S_OK;
  }
  return ComputeCircleGeometry(Input(), &circle_);
}

HRESULT SkCirCmd::CreateElement() {
  helper_.Reset();
  ReleaseTemporaryElement();
  HRESULT result = ComputeGeometry();
  // Input that gives no circle yet counts as success without an element, which is why other
  // methods here test element() for null.
  if (result == E_INVALIDARG) return S_OK;
  if (FAILED(result)) return result;
  result = HoldNewElement(HCreateCircle2d, &circle_, &circleInterface_);
  if (FAILED(result)) return result;
  if (mode_ == kCircleFromStroke) {
    return strokeCapture_.ApplyRelationships(element(), nullptr, strokeCurve_.kind, document_, view_, &helper_);
  }
  helper_.SetDynamicElement(element());
  if (mode_ == kCircleCentre) {
    if (accepted_[0]) collectors_[0].BindOperandOrDrop(element(), 0);
  } else if (AssistEngaged()) {
    LONG first = 0, second = 0;
    collectors_[0].GetTypeCodes(&first, &second);
    startOnCurve_ = first == kRelationPointOnElement ? 1 : 0;
    collectors_[0].BindOperandOrDrop(element(), -1);
  } else {
    collectors_[0].BindOperandOrDrop(element(), -1);
    if (accepted_[1]) collectors_[1].BindOperandOrDrop(element(), -1);
  }
  return RegisterEngineRelations();
}

// What is already fixed stays while the pointer moves the rest.
HRESULT SkCirCmd::RegisterEngineRelations() {
  HRESULT result = S_OK;
  if (AssistEngaged()) {
    result = assist_.AddEngineRelations(&helper_, element());
    // A start on another element, or a radius still free, is held by a through-point relation.
    // With a typed radius and a start elsewhere, the relation in the first collector is used
    // instead.
    if (SUCCEEDED(result) && (startOnCurve_ || !radiusLocked_)) {
      result = helper_.AddPointRelationOn(kRelationThroughPoint, element(), -1, points_[0].x, points_[0].y,
                                          &firstPointRelation_);
    } else if (SUCCEEDED(result)) {
      result = helper_.AddRelationFromCollector(0, &collectors_[0], &firstPointRelation_);
    }
  } else if (ThreePointKind()) {
    // The first point's id is not stored, so typing a radius later does not remove this relation;
    // only the second point, whose id is kept, gives way.
    LONG unkept = 0;
    if (accepted_[0]) {
      result = helper_.AddPointRelationOn(kRelationThroughPoint, element(), -1, points_[0].x, points_[0].y, &unkept);
    }
    // Two held points and a held radius would leave the pointer nothing to move, so a locked
    // radius keeps the second point out, matching LockRadiusRelations.
    if (SUCCEEDED(result) && accepted_[1] && !radiusLocked_) {
      result = helper_.AddPointRelationOn(kRelationThroughPoint, element(), -1, points_[1].x, points_[1].y,
                                          &secondPointRelation_);
    }
  } else if (mode_ == kCircleCentre && accepted_[0]) {
    LONG unkept = 0;
    result = helper_.AddRelationOn(kRelationFix, element(), 0, &unkept);
  }
  if (SUCCEEDED(result) && radiusLocked_) {
    result = helper_.AddValueRelationOn(kRelationRadius, element(), -1, radius_, &radiusRelation_);
  }
  return result;
}

HRESULT SkCirCmd::BindKeyPointSource() {
  // Repeated updates come through here but bind only once; the reference taken is held until
  // UnbindKeyPointSource.
  if (keyPoints_ != nullptr) return S_OK;
  const HRESULT result = element()->QueryInterface(IZKeyPoints::iid, reinterpret_cast<void**>(&keyPoints_));
  if (FAILED(result)) return result;
  return keyPoints_->SetDynamicPointSource(DynamicPointInterface());
}

void SkCirCmd::UnbindKeyPointSource() {
  if (keyPoints_ == nullptr) return;
  // The element drops the dynamic point before the reference goes, as it could otherwise still
  // call back into this command.
  keyPoints_->SetDynamicPointSource(nullptr);
  keyPoints_->Release();
  keyPoints_ = nullptr;
}

HRESULT SkCirCmd::UpdateElement() {
  if (mode_ == kCircleFromStroke) return S_OK;
  // The pointer moves a point the command computes: the element asks the
  // command for it through its dynamic point.
  const bool movesOwnPoint = phase_ == kPhasePointOnCircle || phase_ == kPhaseThirdPoint ||
                             (phase_ == kPhaseSecondPoint && radiusLocked_);
  HRESULT result = S_OK;
  if (movesOwnPoint && element() != nullptr) result = BindKeyPointSource();
  if (FAILED(result)) return result;
  if (!movesOwnPoint || element() != nullptr) {
    if (phase_ == kPhaseTangentEnd) {
      result = FollowTangentEnd();
    } else if (phase_ == kPhaseThirdPointOfRadius) {
      LONG ok = 0;
      // OnMouseMove has already recentred the circle in this phase, so only the relations are
      // evaluated here.
      result = helper_.EvaluateRelations(nullptr, &collectors_[2], &ok);
    } else if (given_[0]) {
      result = helper_.UpdateAtPoint(view_, document_, &points_[stepIndex_], &collectors_[stepIndex_], phase_);
    }
    if (FAILED(result)) return result;
  }
  if (movesOwnPoint && element() != nullptr) collectors_[stepIndex_].BindOperandOrDrop(element(), -1);
  // The engine may have moved or resized the element, so circle_ is read back to stay equal to it.
  if (circleInterface_ != nullptr) return circleInterface_->GetCurve(&circle_);
  return S_OK;
}

HRESULT SkCirCmd::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  if (index != phase_) return E_FAIL;
  *point = SetPoint3dFromPoint2d(points_[stepIndex_]);
  *flags = kCommandDrivenPoint;
  return S_OK;
}

// The inference moved the point the pointer drives: the circle follows.
HRESULT SkCirCmd::SetDynamicPoint(LONG index, const Point3d* point) {
  if (index != phase_) return E_FAIL;
  points_[stepIndex_] = {point->x, point->y};
  // The new circle is built in a copy, so a failed construction leaves circle_ and the element as
  // they were.
  Ellipse2d moved = circle_;
  int error = kCurveOk;
  if (ThreePointKind() && stepIndex_ == 2) {
    // Coinciding points fix no circle; the last one stays and the call succeeds, so dragging
    // across an earlier point is not a failure.
    if (IsDuplicateOfEarlier(2)) return S_OK;
    error = radiusLocked_ ? CircleOfRadiusThrough(points_[0], points_[1], radius_, points_[2], 1, &moved)
                          : CreateCircle2dThroughPoints(&moved, points_[0], points_[1], points_[2]);
  } else if (ThreePointKind() && stepIndex_ == 1 && radiusLocked_) {
    if (IsDuplicateOfEarlier(1)) return S_OK;
    error = CircleOfRadiusThrough(points_[0], points_[1], radius_, points_[0], 0, &moved);
  } else if (mode_ == kCircleCentre && !radiusLocked_) {
    const double radius = GetDistancePoint2d(points_[0], points_[1]);
    // The constructor takes full axis lengths: a centre at (0, 0) and a pointer at (3, 4) give
    // radius 5 and both axes 10.
    error = CreateEllipse2d(&moved, points_[0], 2.0 * radius, 2.0 * radius, 0.0);
  }
  if (error == kCurveNoSolution || error == kCurveInvalidArgument || error == kCurveDegenerate) return E_INVALIDARG;
  if (error != kCurveOk) return E_FAIL;
  circle_ = moved;
  return circleInterface_ != nullptr ? circleInterface_->SetCurve(&circle_) : S_OK;
}

// Step 0 has no earlier point and is never a duplicate; step 2 is compared with both others.
bool SkCirCmd::IsDuplicateOfEarlier(int step) const {
  if (step >= 1 && IsEqualPoint2d(points_[step], points_[0])) return true;
  return step == 2 && IsEqualPoint2d(points_[2], points_[1]);
}

HRESULT SkCirCmd::RecentreOnThirdPoint() {
  if (circleInterface_ == nullptr) return S_OK;
  Ellipse2d recentred = circle_;
  if (CircleOfRadiusThrough(points_[0], points_[1], radius_, points_[2], 1, &recentred) != kCurveOk) return S_OK;
  // Through (0, 0) and (6, 0) a radius of 5 allows the centres (3, 4) and (3, -4). The element is
  // written only when the third point changes the choice.
  if (IsEqualPoint2d(recentred.center, circle_.center)) return S_OK;
  SetCenterEllipse2d(&circle_, recentred.center);
  return circleInterface_->SetCurve(&circle_);
}

void SkCirCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  points_[stepIndex_] = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  // A move taken by a stroke returns before given_ is set, so it does not count as a point of the
  // circle.
  if (CaptureStrokeMove(flags, point)) return;
  given_[stepIndex_] = 1;
  if (AssistEngaged() && stepIndex_ == 1) {
    assist_.OnMouseMove(&helper_, points_[1].x, points_[1].y, element(), intentZone_);
  }
  if (stepIndex_ == 2 && ThreePointKind() && radiusLocked_ && phase_ == kPhaseThirdPointOfRadius) {
    RecentreOnThirdPoint();
  }
  ProcessStep();
}

// A press at the first point may start a free-hand stroke, from the point
// the inference snapped it to.
void SkCirCmd::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  if (stepIndex_ != 0 || radiusLocked_ || !strokeInput_) return;
  BeginStroke(flags, point, &points_[0], &collectors_[0], 0);
}

void SkCirCmd::StoreClick(Point2d world) {
  points_[stepIndex_] = world;
  given_[stepIndex_] = accepted_[stepIndex_] = 1;
}

void SkCirCmd::OnLButtonUp(UINT flags, POINT point) {
  if (commandRibbon_ != nullptr) commandRibbon_->FocusCurrentField();
  helper_.EraseIndicators();
  if (strokeUnderWay_ && PlaceStroke(flags, points_[stepIndex_], kStrokeCircle, 0, &mode_, kCircleFromStroke)) return;
  const Point2d world = PointerInWorld(viewGraphics_, point);
  StoreClick(world);
  if (IsDuplicateOfEarlier(stepIndex_)) {
    MessageBeep(kSimpleBeep);
    accepted_[stepIndex_] = 0;
  }
  helper_.LocateAt(view_, point.x, point.y, 0);
  UpdateElement();
  // UpdateElement can move the point onto an earlier one through SetDynamicPoint, so the test is
  // repeated. It has to come before the clicked position is put back.
  if (IsDuplicateOfEarlier(stepIndex_)) accepted_[stepIndex_] = 0;
  points_[stepIndex_] = world;
  if (mode_ == kCircleTangent && stepIndex_ == 0) assist_.Begin(&collectors_[0], world);
  ProcessStep();
}

LRESULT SkCirCmd::OnRButtonUp(WPARAM keyFlags, LPARAM point) {
  if (mode_ == kCircleCentre) {
    radius_ = 0.0;
    radiusLocked_ = 0;
  }
  return SkPlace::OnRButtonUp(keyFlags, point);
}

// Where the pointer asks the tangent circle to end: with a typed radius no
// farther from the anchor than the circle's diameter.
HRESULT SkCirCmd::TangentEndTarget(Point2d* target) {
  *target = points_[1];
  if (!radiusLocked_) return S_OK;
  host::ComPtr<IUnknown> anchor;
  HRESULT result = assist_.GetAnchorElement(anchor.Out());
  Point2d nearest{};
  if (SUCCEEDED(result) && anchor) result = GetNearestPointOnElement(anchor.Get(), &points_[1], &nearest);
  if (FAILED(result) || !anchor) return result;
  const double reach = GetDistancePoint2d(nearest, points_[1]);
  // A circle touching the anchor reaches at most one diameter away from it. With radius 5 and a
  // pointer 20 away the factor is 10 / 20, so the target lies halfway, at distance 10.
  if (reach > 2.0 * radius_) {
    *target = nearest + (2.0 * radius_ / reach) * (points_[1] - nearest);
  }
  return S_OK;
}

// The end of a tangent circle follows the pointer; when the circle cannot
// reach it on its side of the tangent, it is turned over to the other side.
HRESULT SkCirCmd::FollowTangentEnd() {
  if (element() == nullptr) return S_OK;
  // Here the side is settled first: pointer and centre are compared as seen from the start, and
  // the circle is turned over if they lie on different sides. The relations are then evaluated
  // without inferring at a target.
  if (radiusLocked_ && startOnCurve_) {
    int sameSide = 0;
    if (SUCCEEDED(ComputeTurn2d(points_[0], circle_.center, points_[1], nullptr, &sameSide, nullptr, nullptr)) &&
        !sameSide) {
      MirrorCircleCentre(&circle_, points_[0]);
      circleInterface_->SetCurve(&circle_);
    }
    LONG ok = 0;
    return helper_.EvaluateRelations(nullptr, &collectors_[1], &ok);
  }
  Point2d target{};
  HRESULT result = TangentEndTarget(&target);
  if (FAILED(result)) return result;
  LONG ok = 0;
  result = helper_.InferElementAtPoint(view_, document_, &target, &collectors_[1], &ok);
  if (FAILED(result)) return result;
  if (ok) {
    // Start, tangent and end give the whole circle: it takes them exactly,
    // not as near as the engine's solve comes.
    if (!radiusLocked_ && ComputeGeometry() == S_OK) return circleInterface_->SetCurve(&circle_);
    return S_OK;
  }
  // Kept so that the circle can return to its former side when the turned one does not solve
  // either.
  const Ellipse2d before = circle_;
  MirrorCircleCentre(&circle_, points_[0]);
  circleInterface_->SetCurve(&circle_);
  result = helper_.InferElementAtPoint(view_, document_, &target, &collectors_[1], &ok);
  if (SUCCEEDED(result) && !ok) {
    circle_ = before;
    circleInterface_->SetCurve(&circle_);
  }
  return result;
}

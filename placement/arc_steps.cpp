// The arc command's steps: when the input is enough, the arc it gives, the
// element made from it with the relations that keep what is fixed, and the
// pointer and clicks that feed the points.
#include "placement/arc_command.h"

#include "framework/create/create_elements.h"
#include "framework/document/document_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/place/place_geometry.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "platform/win32/message_box.h"

// Drives the arc from pointer input to a live element. Moves set given_ and clicks set accepted_
// for the point at stepIndex_, and both then hand on to ProcessStep. IsGeometryValid decides
// whether an arc can be shown, CreateElement computes and builds it with its relations, and
// UpdateElement lets the engine solve it and reads the result back into arc_. phase_ tells what
// the pointer is moving and is also the index that GetDynamicPoint and SetDynamicPoint answer to.
// When the pointer passes to another side of the ends, RegisterEngineRelations must run, since a
// different end may then be fixed.
BEGIN_MESSAGE_MAP(SkArcCmd, ArcPlacement)
  MapMouse<&SkArcCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkArcCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkArcCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkArcCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkArcCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

constexpr int kKeyPointStart = 1;
constexpr int kKeyPointEnd = 2;

// Phases that are not a pointer place, such as kPhaseThroughOfRadius, count as between the ends.
ArcPointerPlace PlaceOfPhase(int phase) {
  if (phase == kArcBeforeStart || phase == kArcBeyondEnd) return static_cast<ArcPointerPlace>(phase);
  return kArcThroughBetween;
}

}  // namespace

bool SkArcCmd::AssistEngaged() const { return mode_ == kModeTangent && assist_.IsEngaged(); }

bool SkArcCmd::ThreePointKind() const { return mode_ == kModeThreePoints || !AssistEngaged(); }

int SkArcCmd::IsComplete() {
  if (fromStroke_) return 1;
  if (AssistEngaged()) return accepted_[0] && accepted_[1];
  // A typed radius does not shorten this: the third point picks the side the arc bulges to.
  return accepted_[0] && accepted_[1] && accepted_[2];
}

int SkArcCmd::IsGeometryValid() {
  // Leaves before the clean-up below, so a stroke's arc keeps its element.
  if (fromStroke_) return 0;
  int valid = 0;
  if (AssistEngaged()) {
    valid = accepted_[0] && given_[1] && assist_.direction() != SkDragAssist::kUndecided;
  } else {
    // With a typed radius the arc appears as soon as the pointer gives an end; otherwise the end
    // must be clicked and a third point given.
    valid = accepted_[0] && ((accepted_[1] && given_[2]) || (given_[1] && radiusLocked_));
  }
  if (!valid && element() != nullptr) {
    // Relations go first, then the dynamic element, then the arc itself, so the engine is left
    // with none of these relations on a released element.
    for (LONG* relation : {&fixRelation_, &startFixRelation_, &throughRelation_, &radiusRelation_, &sweepRelation_}) {
      helper_.RemoveRelation(relation);
    }
    helper_.SetDynamicElement(nullptr);
    ReleaseTemporaryElement();
  }
  return valid;
}

// E_INVALIDARG means the input is there but gives no arc, which CreateElement treats as nothing to
// draw; E_FAIL covers missing input and other errors.
HRESULT SkArcCmd::ComputeGeometry() {
  if (TakeStrokeArc()) return S_OK;
  const Point2d* p = points_;
  if (!given_[0] || !given_[1]) return E_FAIL;
  if (IsEqualPoint2d(p[0], p[1])) return E_INVALIDARG;
  if (given_[2]) return ArcForPointerPlace(PlaceOfPhase(phase_), p[0], p[1], p[2], &arc_);
  if (AssistEngaged()) {
    if (assist_.direction() == SkDragAssist::kUndecided) return E_FAIL;
    Point2d anchor{}, towards{};
    assist_.GetTangentLine(&anchor, &towards);
    return TangentArc(anchor, towards, assist_.direction() == SkDragAssist::kPerpendicular, p[0], p[1], &arc_);
  }
  if (!radiusLocked_) return E_FAIL;
  const int error = LockedRadiusArc(p[0], p[1], radius_, &arc_);
  if (error == kCurveOk) return S_OK;
  // Radius 2 with ends 5 apart is such a case: a circle 4 across cannot reach both.
  return error == kCurveNoSolution || error == kCurveInvalidArgument || error == kCurveDegenerate ? E_INVALIDARG : E_FAIL;
}

HRESULT SkArcCmd::CreateElement() {
  helper_.Reset();
  ReleaseTemporaryElement();
  HRESULT result = ComputeGeometry();
  // Succeeds without an element, so later steps test element() for null.
  if (result == E_INVALIDARG) return S_OK;
  if (FAILED(result)) return result;
  result = HoldNewElement(HCreateArc2d, &arc_, &arcInterface_);
  if (FAILED(result)) return result;
  if (fromStroke_) return RelateStrokeArc();
  helper_.SetDynamicElement(element());
  if (AssistEngaged()) {
    // The first collector must name the arc's start before AddRelationFromCollector turns it into
    // a relation.
    collectors_[0].BindOperand(element(), kKeyPointStart);
    result = assist_.AddEngineRelations(&helper_, element());
    if (SUCCEEDED(result)) result = helper_.AddRelationFromCollector(0, &collectors_[0], &fixRelation_);
    // A typed radius takes the place of the start fix, as in LockRadius.
    if (SUCCEEDED(result) && !radiusLocked_) {
      result = helper_.AddRelationOn(kRelationFix, element(), kKeyPointStart, &startFixRelation_);
    }
  } else {
    result = RegisterEngineRelations();
  }
  if (SUCCEEDED(result) && radiusLocked_) {
    result = helper_.AddValueRelationOn(kRelationRadius, element(), -1, radius_, &radiusRelation_);
  }
  if (SUCCEEDED(result) && sweepLocked_) {
    result = helper_.AddValueRelationOn(kRelationSweep, element(), -1, sweep_, &sweepRelation_);
  }
  return result;
}

// What is already fixed stays while the pointer moves the rest: the start,
// or the end while the pointer moves the start, and the point the arc
// passes through.
HRESULT SkArcCmd::RegisterEngineRelations() {
  if (element() == nullptr) return S_OK;
  // The old relations go first, so a change of phase does not leave both ends fixed.
  for (LONG* relation : {&fixRelation_, &startFixRelation_, &throughRelation_}) helper_.RemoveRelation(relation);
  const bool endStays = phase_ == kArcBeforeStart;
  HRESULT result = helper_.AddRelationOn(kRelationFix, element(), endStays ? kKeyPointEnd : kKeyPointStart,
                                         &startFixRelation_);
  if (SUCCEEDED(result) && accepted_[1]) {
    // With clicks at (0,0) and (4,0), kArcBeforeStart fixes the arc's end and holds the arc
    // through (0,0); other phases fix its start and hold it through (4,0).
    const Point2d through = endStays ? points_[0] : points_[1];
    result = helper_.AddPointRelationOn(kRelationThroughPoint, element(), -1, through.x, through.y, &throughRelation_);
  }
  return result;
}

HRESULT SkArcCmd::BindKeyPointSource() {
  // keyPoints_ doubles as the bound mark; the caller must make sure element() is not null.
  if (keyPoints_ != nullptr) return S_OK;
  const HRESULT result = element()->QueryInterface(IZKeyPoints::iid, reinterpret_cast<void**>(&keyPoints_));
  if (FAILED(result)) return result;
  return keyPoints_->SetDynamicPointSource(DynamicPointInterface());
}

void SkArcCmd::UnbindKeyPointSource() {
  if (keyPoints_ == nullptr) return;
  // Detached before the release, so the arc is not left calling into this command.
  keyPoints_->SetDynamicPointSource(nullptr);
  keyPoints_->Release();
  keyPoints_ = nullptr;
}

HRESULT SkArcCmd::WriteArc() { return arcInterface_ != nullptr ? arcInterface_->SetCurve(&arc_) : S_OK; }

HRESULT SkArcCmd::UpdateElement() {
  if (fromStroke_) return S_OK;
  const bool movesOwnPoint = phase_ >= kArcThroughBetween && phase_ <= kPhaseEndOfRadius;
  HRESULT result = S_OK;
  if (movesOwnPoint && element() != nullptr) result = BindKeyPointSource();
  if (FAILED(result)) return result;
  if (phase_ == kPhaseTangentEnd) {
    result = FollowTangentEnd();
  } else if (phase_ == kPhaseThroughOfRadius) {
    LONG ok = 0;
    // ok is not read: a typed radius keeps both ends here and TurnTowardsPointer shapes the arc.
    result = helper_.EvaluateRelations(nullptr, &collectors_[stepIndex_], &ok);
  } else if (given_[0] && (!movesOwnPoint || element() != nullptr)) {
    result = helper_.UpdateAtPoint(view_, document_, &points_[stepIndex_], &collectors_[stepIndex_], phase_);
  }
  if (FAILED(result)) return result;
  if (phase_ == kPhaseEndOfRadius && element() != nullptr) collectors_[stepIndex_].BindOperandOrDrop(element(), kKeyPointEnd);
  if (arcInterface_ == nullptr) return S_OK;
  // The engine may have changed the arc, so arc_ is read back first and the end points below are
  // taken from it.
  result = arcInterface_->GetCurve(&arc_);
  if (FAILED(result)) return result;
  host::ComPtr<IUnknown> anchor;
  if (mode_ == kModeTangent && SUCCEEDED(assist_.GetAnchorElement(anchor.Out())) && anchor) {
    GetArc2dEndPoints(&arc_, &points_[0], nullptr);
    // The solve can move the start, and the assist has to know its new place.
    assist_.SetStartPoint(points_[0]);
  } else if (phase_ == kPhaseEndOfRadius) {
    GetArc2dEndPoints(&arc_, nullptr, &points_[1]);
  }
  return S_OK;
}

HRESULT SkArcCmd::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  if (index != phase_) return E_FAIL;
  *point = SetPoint3dFromPoint2d(points_[stepIndex_]);
  *flags = 0x8000;
  return S_OK;
}

// The inference moved the point the pointer drives: the arc follows.
HRESULT SkArcCmd::SetDynamicPoint(LONG index, const Point3d* point) {
  if (index != phase_) return E_FAIL;
  points_[stepIndex_] = {point->x, point->y};
  // Solved on a copy, so a failure leaves arc_ as it was.
  Arc2d moved = arc_;
  if (phase_ == kPhaseEndOfRadius) {
    const int error = LockedRadiusArcNear(points_[0], points_[1], radius_, arc_.center, &moved);
    if (error == kCurveNoSolution || error == kCurveInvalidArgument || error == kCurveDegenerate) return E_INVALIDARG;
    if (error != kCurveOk) return E_FAIL;
  } else if (phase_ >= kArcThroughBetween && phase_ <= kArcBeyondEnd) {
    const HRESULT result =
        ArcForPointerPlace(static_cast<ArcPointerPlace>(phase_), points_[0], points_[1], points_[2], &moved);
    if (FAILED(result)) return result;
  }
  arc_ = moved;
  return WriteArc();
}

// Which part of the arc the pointer moves at the last step; false while
// it lies at an end, where nothing changes.
bool SkArcCmd::ClassifyPointer() {
  const Point2d& pointer = points_[2];
  for (const Point2d& end : {points_[0], points_[1]}) {
    if (ArePointsWithinDistance2d(pointer.x, pointer.y, end.x, end.y, intentZone_)) {
      nearEnd_ = 1;
      return false;
    }
  }
  // The place is judged anew after the pointer has been at an end, or while no arc exists. A
  // pointer swinging far out without touching an end zone keeps its phase.
  if (!nearEnd_ && element() != nullptr) return true;
  nearEnd_ = 0;
  const ArcPointerPlace place = ClassifyArcPointer(points_[0], points_[1], pointer);
  if (place == kArcThroughBetween) {
    if (phase_ == kArcBeforeStart || phase_ == kArcBeyondEnd) {
      reoriented_ = 0;
      if (radiusLocked_) {
        phase_ = kPhaseThroughOfRadius;
      } else {
        phase_ = kArcThroughBetween;
        RegisterEngineRelations();
      }
    }
  } else {
    // reoriented_ makes OnMouseMove keep classifying even with a typed radius.
    reoriented_ = 1;
    if (phase_ != place) {
      phase_ = place;
      RegisterEngineRelations();
    }
  }
  return true;
}

// A keyed radius at the last step: the arc keeps its ends and bulges
// towards the pointer.
HRESULT SkArcCmd::TurnTowardsPointer() {
  if (arcInterface_ == nullptr) return S_OK;
  Arc2d turned;
  int changed = 0;
  const HRESULT result = LockedRadiusArcTowards(arc_, radius_, points_[2], &turned, &changed);
  if (FAILED(result) || !changed) return result;
  arc_ = turned;
  return WriteArc();
}

void SkArcCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  points_[stepIndex_] = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  if (CaptureStrokeMove(flags, point)) return;
  given_[stepIndex_] = 1;
  if (AssistEngaged() && stepIndex_ == 1) {
    assist_.OnMouseMove(&helper_, points_[1].x, points_[1].y, element(), intentZone_);
    EnableSweepControls(assist_.direction() == SkDragAssist::kTangent);
    if (element() != nullptr && assist_.direction() == SkDragAssist::kUndecided) {
      // Back at the start: no way to leave it yet, so no arc.
      helper_.Reset();
      // Reset has already dropped these relations, so the handles are just cleared.
      fixRelation_ = startFixRelation_ = throughRelation_ = 0;
      collectors_[0].BindOperand(nullptr, kKeyPointStart);
      collectors_[1].Clear();
      ReleaseTemporaryElement();
    }
  }
  if (stepIndex_ == 2 && ThreePointKind()) {
    if (!radiusLocked_ || reoriented_) {
      if (!ClassifyPointer()) return;
    } else if (TurnTowardsPointer() == E_FAIL) {
      return;
    }
  }
  ProcessStep();
}

// A repeated point beeps and is not taken: the end on the start, the
// through point on either.
void SkArcCmd::TakeClick(Point2d world) {
  points_[stepIndex_] = world;
  given_[stepIndex_] = accepted_[stepIndex_] = 1;
  const bool repeated = (stepIndex_ >= 1 && IsEqualPoint2d(world, points_[0])) ||
                        (stepIndex_ == 2 && IsEqualPoint2d(world, points_[1]));
  if (repeated) {
    MessageBeep(0xFFFFFFFF);
    // given_ stays 1: a second click on a start at (0,0) leaves the point given but not accepted,
    // so the step is not complete.
    accepted_[stepIndex_] = 0;
  }
}

void SkArcCmd::OnLButtonUp(UINT flags, POINT point) {
  // A stroke that was not placed as an arc ends as an ordinary click.
  if (strokeUnderWay_ && PlaceArcStroke(flags)) return;
  TakeClickAt(PointerInWorld(viewGraphics_, point), point);
}

void SkArcCmd::TakeClickAt(Point2d world, POINT pixel) {
  if (commandRibbon_ != nullptr) commandRibbon_->FocusCurrentField();
  helper_.EraseIndicators();
  const int step = stepIndex_;
  TakeClick(world);
  const int taken = accepted_[step];
  helper_.LocateAt(view_, pixel.x, pixel.y, 0);
  UpdateElement();
  // UpdateElement can rewrite the step's point, for instance from the arc's solved end, so the
  // clicked point and its verdict are put back before ProcessStep.
  accepted_[step] = taken;
  points_[step] = world;
  if (mode_ == kModeTangent && step == 0) {
    // Comes after UpdateElement, which passes the first collector to the inference;
    // InferTangentEnd later reads startRelationType_ to tell a start held at a key point.
    assist_.Begin(&collectors_[0], points_[0]);
    LONG second = 0;
    collectors_[0].GetTypeCodes(&startRelationType_, &second);
  }
  ProcessStep();
}

// A driver's point is taken exactly as given, not at the pixel it falls on.
HRESULT SkArcCmd::InputPoint(LONG pointId, double x, double y) {
  // A point meant for another step is ignored with success.
  if (pointId != stepIndex_) return S_OK;
  const Point2d world{x, y};
  ViewPoint pixel{};
  ConvertWorldToView(viewGraphics_, &world, &pixel);
  TakeClickAt(world, POINT{pixel.x, pixel.y});
  return S_OK;
}

// The arc command's radius and sweep fields, and what a driving command may
// set and feed through the placement control.
#include "placement/arc_command.h"

#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/inference/iz_inference_engine.h"
#include "host/inference/relationship_classes.h"
#include "placement/geometry/keyed_value.h"

namespace {

// Turns values typed into the radius and sweep fields into engine relations on the arc being
// placed, and takes them off when a field is cleared. OnValueEntered stores the value and goes
// through LockRadius or LockSweep; both handlers then reach ProcessStep so the arc follows. A
// value typed before the arc exists is just kept with its lock flag, and CreateElement adds the
// relation later.
constexpr int kKeyPointStart = 1;

}  // namespace

// The engine holds the keyed radius instead of the start that held the
// arc; at the last step the arc keeps its ends and takes the radius.
HRESULT SkArcCmd::LockRadius() {
  if (element() != nullptr) {
    if (radiusLocked_) {
      const HRESULT result = helper_.SetRelationValue(radiusRelation_, radius_);
      if (FAILED(result)) return result;
    } else {
      const HRESULT result = helper_.AddValueRelationOn(kRelationRadius, element(), -1, radius_, &radiusRelation_);
      if (FAILED(result)) return result;
      // The start is let go after the radius relation is in, so a refused radius leaves the arc
      // held as it was.
      helper_.RemoveRelation(&startFixRelation_);
    }
  }
  radiusLocked_ = 1;
  if (phase_ < kArcThroughBetween || phase_ > kArcBeyondEnd) return S_OK;
  phase_ = kPhaseThroughOfRadius;
  Point2d start{}, end{};
  GetArc2dEndPoints(&arc_, &start, &end);
  // Two circles of one radius pass through both ends: with ends 6 apart and radius 5, the centres
  // lie 4 either side of the chord. The old centre is passed in to pick between them.
  if (LockedRadiusArcNear(start, end, radius_, arc_.center, &arc_) != kCurveOk) return E_FAIL;
  HRESULT result = WriteArc();
  if (SUCCEEDED(result)) result = TurnTowardsPointer();
  // E_INVALIDARG is answered as success, so OnValueEntered still reaches ProcessStep.
  return result == E_INVALIDARG ? S_OK : result;
}

// A typed sweep: the engine holds it, the start held while the arc takes it.
HRESULT SkArcCmd::LockSweep() {
  if (element() != nullptr) {
    if (sweepLocked_) return helper_.SetRelationValue(sweepRelation_, sweep_);
    HRESULT result = helper_.AddValueRelationOn(kRelationSweep, element(), -1, sweep_, &sweepRelation_);
    if (FAILED(result)) return result;
    LONG holdStart = 0;
    result = helper_.AddRelationOn(kRelationFix, element(), kKeyPointStart, &holdStart);
    if (SUCCEEDED(result)) result = UpdateElement();
    // holdStart is a temporary relation, so it is removed before the result is tested, on failure
    // too.
    helper_.RemoveRelation(&holdStart);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

LRESULT SkArcCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  const bool radius = fields_[kRadiusKind].present && id == fields_[kRadiusKind].controlId;
  const bool sweep = fields_[kSweepKind].present && id == fields_[kSweepKind].controlId;
  if ((!radius && !sweep) || commandRibbon_ == nullptr) return 0;
  double value = 0.0;
  const HRESULT taken = radius ? TakeKeyedValue(id, TakeKeyedLength, radius_, radiusLocked_, &value)
                               : TakeKeyedValue(id, TakeKeyedSweep, sweep_, sweepLocked_, &value);
  // Anything but S_OK, other success codes included, leaves the stored value and lock alone.
  if (taken != S_OK) return 0;
  if (radius) {
    radius_ = value;
    if (FAILED(LockRadius())) return 0;
  } else {
    sweep_ = value;
    if (FAILED(LockSweep())) return 0;
    // Set after LockSweep, which reads the flag to choose between changing the relation and adding
    // one; LockRadius sets its own flag.
    sweepLocked_ = 1;
  }
  ProcessStep();
  return 0;
}

LRESULT SkArcCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (fields_[kRadiusKind].present && id == fields_[kRadiusKind].controlId) {
    if (element() != nullptr && radiusLocked_) {
      helper_.RemoveRelation(&radiusRelation_);
      // A typed radius had taken the place of this fix; without it the tangent arc's start must be
      // held again.
      if (AssistEngaged()) helper_.AddRelationOn(kRelationFix, element(), kKeyPointStart, &startFixRelation_);
    }
    radius_ = 0.0;
    radiusLocked_ = 0;
    if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
    if (phase_ == kPhaseThroughOfRadius) {
      phase_ = kArcThroughBetween;
      // Without the radius the third point shapes the arc again, so the start and through-point
      // relations are registered afresh.
      RegisterEngineRelations();
    }
  } else if (fields_[kSweepKind].present && id == fields_[kSweepKind].controlId) {
    if (element() != nullptr && sweepLocked_) helper_.RemoveRelation(&sweepRelation_);
    sweep_ = 0.0;
    sweepLocked_ = 0;
    if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
  } else {
    return 0;
  }
  ProcessStep();
  return 0;
}

HRESULT SkArcCmd::SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                    const int* kinds, const int* controlIds) {
  return TakeRibbonTemplate(document, resources, templateId, count, kinds, controlIds, fields_, 3);
}

// The chain's connection: the arc starts on the previous element's key
// point and leaves it the way the pointer drags.
HRESULT SkArcCmd::SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) {
  collectors_[0].Clear();
  const Point2d start{x, y};
  const HRESULT result = collectors_[0].CreateRelationshipAtPoint(
      host::InferredClassId(host::InferenceClass::kKeyPoint), start, previous, keyPoint);
  if (FAILED(result)) return result;
  return assist_.Begin(&collectors_[0], start);
}

// The arc-by-centre command's radius and sweep fields, and what a driving
// command may set and feed through the placement control.
#include "placement/arc_centre_command.h"

#include "framework/ribbon/z_ribbon.h"
#include "placement/geometry/keyed_value.h"

// Takes input that does not come from the mouse: points from a driving command, and radius and
// sweep from ribbon fields. A point for a step other than the current one is ignored with S_OK;
// one that fits goes through the same TakeClick checks as a click. A value and its lock change
// together, and ProcessStep then carries the change on.
HRESULT SkArcCenterCmd::InputPoint(LONG pointId, double x, double y) {
  if (pointId != stepIndex_) return S_OK;
  SkPlace::CancelPlacement();
  TakeClick({x, y});
  return ProcessStep();
}

HRESULT SkArcCenterCmd::SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                          const int* kinds, const int* controlIds) {
  return TakeRibbonTemplate(document, resources, templateId, count, kinds, controlIds, fields_, 2);
}

LRESULT SkArcCenterCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  const bool radius = fields_[kRadiusKind].present && id == fields_[kRadiusKind].controlId;
  const bool sweep = fields_[kSweepKind].present && id == fields_[kSweepKind].controlId;
  if (!radius && !sweep) return 0;
  double value = 0.0;
  const HRESULT taken = radius ? TakeKeyedValue(id, TakeKeyedLength, radius_, radiusLocked_, &value)
                               : TakeKeyedValue(id, TakeKeyedSweep, sweep_, sweepLocked_, &value);
  // Anything but S_OK leaves the stored value and its lock as they were.
  if (taken != S_OK) return 0;
  const LONG relation = radius ? radiusRelation_ : sweepRelation_;
  // An arc on show may already hold the old value as an engine relation, so that is changed first;
  // if the engine refuses, the old value and lock stay. With relation 0 there is nothing to
  // change, and SyncEngineRelations adds one from the lock.
  if (element() != nullptr && relation != 0 && FAILED(helper_.SetRelationValue(relation, value))) return 0;
  (radius ? radius_ : sweep_) = value;
  (radius ? radiusLocked_ : sweepLocked_) = 1;
  ProcessStep();
  return 0;
}

LRESULT SkArcCenterCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (fields_[kRadiusKind].present && id == fields_[kRadiusKind].controlId) {
    // Clearing the lock is what frees the arc: SyncEngineRelations removes the value relation once
    // it finds the lock at 0.
    radius_ = 0.0;
    radiusLocked_ = 0;
  } else if (fields_[kSweepKind].present && id == fields_[kSweepKind].controlId) {
    sweep_ = 0.0;
    sweepLocked_ = 0;
  } else {
    return 0;
  }
  if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
  ProcessStep();
  return 0;
}

// The ellipse command's fields: the first and second radius and the angle,
// each locking what it keys until it is withdrawn.
#include "placement/ellipse_command.h"

#include "framework/ribbon/z_ribbon.h"
#include "placement/geometry/keyed_value.h"

SkEllipseCmd::LockedValue* SkEllipseCmd::ValueOfField(int controlId, LONG* kind) {
  switch (controlId) {
    case kFirstRadiusField:
      *kind = kRelationMajorRadius;
      return &firstRadius_;
    case kSecondRadiusField:
      *kind = kRelationMinorRadius;
      return &secondRadius_;
    case kAngleField:
      *kind = kRelationEllipseAngle;
      return &angle_;
    default:
      return nullptr;
  }
}

// A radius is a size (a minus sign is dropped, zero beeps); an angle is
// taken as typed. What is keyed replaces the clicked points the engine kept.
LRESULT SkEllipseCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  LONG kind = 0;
  LockedValue* keyed = ValueOfField(id, &kind);
  if (keyed == nullptr) return 0;
  double value = 0.0;
  if (TakeKeyedValue(id, id == kAngleField ? TakeKeyedAngle : TakeKeyedLength, keyed->value, keyed->locked, &value) !=
      S_OK) {
    return 0;
  }
  if (element() != nullptr) {
    const HRESULT result = keyed->relation != 0 ? helper_.SetRelationValue(keyed->relation, value)
                                                : helper_.AddValueRelationOn(kind, element(), -1, value, &keyed->relation);
    if (FAILED(result)) return 0;
  }
  keyed->value = value;
  keyed->locked = 1;
  if (element() != nullptr && FAILED(RemoveFixRelations())) return 0;
  ProcessStep();
  return 0;
}

LRESULT SkEllipseCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  LONG kind = 0;
  LockedValue* keyed = ValueOfField(id, &kind);
  if (keyed == nullptr) return 0;
  if (element() != nullptr && keyed->locked && keyed->relation != 0 && FAILED(helper_.RemoveRelation(&keyed->relation))) {
    return 0;
  }
  *keyed = LockedValue{};
  if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
  ProcessStep();
  return 0;
}

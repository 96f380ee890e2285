// The process's unit setting for fields, kept apart so that every field and
// the host program read the same one.
#include "host/control/field_units.h"

namespace {
units::UnitsSettings& Settings() {
  static units::UnitsSettings settings;
  return settings;
}
}  // namespace

const units::UnitsSettings& FieldUnits() { return Settings(); }

void SetFieldUnits(const units::UnitsSettings& settings) { Settings() = settings; }

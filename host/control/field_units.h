// The user's units that the host's fields show and read values in: one
// setting for the process, since the unit choice is the user's, not a field's.
#pragma once

#include "host/units/settings.h"

const units::UnitsSettings& FieldUnits();
void SetFieldUnits(const units::UnitsSettings& settings);

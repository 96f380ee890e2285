// Conversion between database units (millimetres, radians, square
// millimetres) and the units a user reads and types.
#pragma once

#include <optional>

#include "host/units/settings.h"
#include "host/units/unit_table.h"

namespace units {

// `unit` measures `kind` (areas take a length unit, meaning its square).
bool UnitMeasures(const UnitDefinition& unit, int kind);

// The unit a value of `kind` is shown in: `unit` when nonzero (a control's own
// local units), else the user's unit of that kind. Null when the kind or the
// unit is unknown or the unit measures another kind.
const UnitDefinition* DisplayUnit(const UnitsSettings& settings, int kind, int unit);

// Nullopt when the answer is not finite (an overflow).
std::optional<double> ToDatabase(const UnitDefinition& unit, int kind, double value);
std::optional<double> FromDatabase(const UnitDefinition& unit, int kind, double databaseValue);

// The host's conversion calls; `unit` 0 means the user's unit of the kind.
// E_POINTER for a null out; E_INVALIDARG for an unknown kind or unit, a unit
// of another kind, a value that is not finite, or an answer that overflows.
HRESULT ConvertDbuToUnit(const UnitsSettings& settings, int kind, double databaseValue, double* value, int unit = 0);
HRESULT ConvertUnitToDbu(const UnitsSettings& settings, int kind, double value, double* databaseValue, int unit = 0);

}  // namespace units

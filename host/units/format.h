// Values as a user reads them: fixed decimals or fractions, never "-0",
// with the unit's label when the format asks for it.
#pragma once

#include <optional>
#include <string>

#include "host/units/settings.h"
#include "host/units/unit_table.h"

namespace units {

// The number alone ("25.40", "1 3/8"); nullopt for a value that is not
// finite or a format out of range. Decimals round the value's shortest
// decimal form half away from zero (2.675 gives 2.68, 0.125 gives 0.13),
// fractions to the nearest step; a value that rounds to zero has no sign.
std::optional<std::string> FormatValue(double value, const NumberFormat& format);

// The label of `unit` for a value of `kind` ("mm", "in²" for an area).
std::string UnitLabel(const UnitDefinition& unit, int kind);

// A database value of `kind` as text in `unit` (0: the user's unit of the
// kind), in `format` (null: the user's format of the kind). E_POINTER for a
// null text; E_INVALIDARG, text unchanged, for what ConvertDbuToUnit refuses
// or a format out of range.
HRESULT FormatUnit(const UnitsSettings& settings, int kind, double databaseValue, std::string* text, int unit = 0,
                   const NumberFormat* format = nullptr);

}  // namespace units

// Reading a value a user typed: a number with or without a unit, turned into
// database units, or refused with a reason the user can act on. Bad text is
// never read as 0.
#pragma once

#include <string>
#include <string_view>

#include "host/units/settings.h"

namespace units {

struct ParsedQuantity {
  bool accepted = false;
  double databaseValue = 0.0;  // only when accepted
  std::string refusal;         // only when refused: "'25 qq' is not a length: unknown unit 'qq'"
};

// Accepted: blanks around the text; a sign; digits with '.' as the decimal
// point (never ','), an exponent ("2.5e3"); or a whole number and a fraction
// ("1 3/8", "3/8"), as fractional formats write them; then, with or without
// a blank, one unit word or symbol of the kind, compared without case (mm,
// cm, m, in, ", ft, ', deg, °, rad; for an area a length unit with "^2" or
// "²"). A number without a unit is in `unit`, or the user's unit of the kind
// when `unit` is 0. Refused: empty text, NaN, infinity, values out of range,
// unknown or second units, units of another kind, anything left over.
ParsedQuantity ParseQuantity(const UnitsSettings& settings, int kind, std::string_view text, int unit = 0);

}  // namespace units

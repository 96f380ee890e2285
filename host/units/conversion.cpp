// Unit conversion by the table's ratios: multiply first, divide last, so a
// whole number of inches or degrees meets one rounding only.
#include "host/units/conversion.h"

#include <cmath>

namespace units {
namespace {

// value * multiplier / divisor, without a needless overflow of the product.
double Scale(double value, double multiplier, double divisor) {
  const double product = value * multiplier;
  // Dividing first rescues answers that fit although the product does not: 1e308 * 10 / 254
  // overflows on the way, while 1e308 * (10 / 254) gives about 3.9e306. An answer that is itself
  // too large stays infinite, for Finite to turn into nullopt.
  return std::isfinite(product) ? product / divisor : value * (multiplier / divisor);
}

std::optional<double> Finite(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

bool UnitMeasures(const UnitDefinition& unit, int kind) { return IsKnownKind(kind) && unit.kind == MeasuringKind(kind); }

const UnitDefinition* DisplayUnit(const UnitsSettings& settings, int kind, int unit) {
  int code = unit;
  // The settings are asked only when the unit is 0; a nonzero code goes straight to the table.
  if (code == 0 && FAILED(GetDefaultUnits(settings, kind, &code))) return nullptr;
  const UnitDefinition* definition = FindUnit(code);
  // The kind is checked for the user's default as well as for a unit passed in, so callers can
  // apply the ratio without checking again.
  return definition != nullptr && UnitMeasures(*definition, kind) ? definition : nullptr;
}

std::optional<double> ToDatabase(const UnitDefinition& unit, int kind, double value) {
  double result = Scale(value, unit.numerator, unit.denominator);
  // An area uses the length unit's ratio once for each dimension: at 254/10, an area of 2 becomes
  // 50.8 and then 1290.32.
  if (kind == kArea) result = Scale(result, unit.numerator, unit.denominator);
  return Finite(result);
}

std::optional<double> FromDatabase(const UnitDefinition& unit, int kind, double databaseValue) {
  // The ratio is turned over, undoing ToDatabase: at 254/10, 1290.32 goes back through 50.8 to 2.
  double result = Scale(databaseValue, unit.denominator, unit.numerator);
  if (kind == kArea) result = Scale(result, unit.denominator, unit.numerator);
  return Finite(result);
}

HRESULT ConvertDbuToUnit(const UnitsSettings& settings, int kind, double databaseValue, double* value, int unit) {
  if (value == nullptr) return E_POINTER;
  const UnitDefinition* definition = DisplayUnit(settings, kind, unit);
  if (definition == nullptr || !std::isfinite(databaseValue)) return E_INVALIDARG;
  const std::optional<double> converted = FromDatabase(*definition, kind, databaseValue);
  // The result is written only after this check, so a refused conversion leaves the caller's value
  // as it was.
  if (!converted) return E_INVALIDARG;
  *value = *converted;
  return S_OK;
}

HRESULT ConvertUnitToDbu(const UnitsSettings& settings, int kind, double value, double* databaseValue, int unit) {
  if (databaseValue == nullptr) return E_POINTER;
  const UnitDefinition* definition = DisplayUnit(settings, kind, unit);
  if (definition == nullptr || !std::isfinite(value)) return E_INVALIDARG;
  const std::optional<double> converted = ToDatabase(*definition, kind, value);
  if (!converted) return E_INVALIDARG;
  *databaseValue = *converted;
  return S_OK;
}

}  // namespace units

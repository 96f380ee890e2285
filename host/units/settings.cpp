// Reading and changing the user's units and number formats, kind by kind,
// with the checks that keep a settings value always usable.
#include "host/units/settings.h"

namespace units {
namespace {

// One body for the const and the mutable settings.
template <typename Settings>
auto FormatOf(Settings& settings, int kind) -> decltype(&settings.distanceFormat) {
  switch (kind) {
    case kDistance:
      return &settings.distanceFormat;
    case kAngle:
      return &settings.angleFormat;
    case kArea:
      return &settings.areaFormat;
    default:
      return nullptr;
  }
}

}  // namespace

bool IsValidFormat(const NumberFormat& format) {
  switch (format.style) {
    case NumberStyle::kDecimal:
      return format.decimalPlaces >= 0 && format.decimalPlaces <= kMaxDecimalPlaces;
    case NumberStyle::kFraction:
      return format.denominator >= kMinDenominator && format.denominator <= kMaxDenominator;
  }
  return false;
}

HRESULT GetDefaultUnits(const UnitsSettings& settings, int kind, int* unit) {
  if (unit == nullptr) return E_POINTER;
  if (!IsKnownKind(kind)) return E_INVALIDARG;
  if (kind == kNumber) {
    *unit = kNoUnit;
  } else {
    *unit = kind == kAngle ? settings.angleUnit : settings.distanceUnit;
  }
  return S_OK;
}

HRESULT SetDefaultUnits(UnitsSettings& settings, int kind, int unit) {
  const UnitDefinition* definition = FindUnit(unit);
  if (definition == nullptr || kind == kArea || kind == kNumber || definition->kind != kind) return E_INVALIDARG;
  (kind == kAngle ? settings.angleUnit : settings.distanceUnit) = unit;
  return S_OK;
}

HRESULT GetDefaultUnitFormat(const UnitsSettings& settings, int kind, NumberFormat* format) {
  if (format == nullptr) return E_POINTER;
  // A plain number is written as distances are; it has no format of its own.
  const NumberFormat* current = FormatOf(settings, kind == kNumber ? kDistance : kind);
  if (current == nullptr) return E_INVALIDARG;
  *format = *current;
  return S_OK;
}

HRESULT SetDefaultUnitFormat(UnitsSettings& settings, int kind, const NumberFormat& format) {
  NumberFormat* current = FormatOf(settings, kind);
  if (current == nullptr || !IsValidFormat(format)) return E_INVALIDARG;
  *current = format;
  return S_OK;
}

}  // namespace units

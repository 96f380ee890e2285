// The user's units: a value held by the application (or a document) and
// passed to every conversion, format and parse, so that no unit state hides
// in the library itself.
#pragma once

#include "host/units/unit_table.h"
#include "platform/com/hresult.h"

namespace units {

enum class NumberStyle {
  kDecimal,   // fixed decimal places
  kFraction,  // a whole number and a fraction of a given denominator: 1 3/8
};

struct NumberFormat {
  NumberStyle style = NumberStyle::kDecimal;
  int decimalPlaces = 2;  // kDecimal: 0 to kMaxDecimalPlaces
  int denominator = 16;   // kFraction: kMinDenominator to kMaxDenominator
  bool showLabel = true;  // the unit's label after the number
  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// Beyond these a double's digits would be noise.
inline constexpr int kMaxDecimalPlaces = 15;
inline constexpr int kMinDenominator = 2;
inline constexpr int kMaxDenominator = 1024;

bool IsValidFormat(const NumberFormat& format);

struct UnitsSettings {
  int distanceUnit = kMillimetre;
  int angleUnit = kDegree;
  NumberFormat distanceFormat;
  NumberFormat angleFormat;
  NumberFormat areaFormat;  // areas are shown in the distance unit squared
  friend bool operator==(const UnitsSettings&, const UnitsSettings&) = default;
};

// The user's unit of a kind (for an area, the length unit it is the square
// of; for a plain number, kNoUnit). E_POINTER for a null out, E_INVALIDARG for an unknown kind.
HRESULT GetDefaultUnits(const UnitsSettings& settings, int kind, int* unit);
// E_INVALIDARG, settings unchanged, for an unknown unit, a unit of another
// kind, an area (which follows the distance unit) or a plain number.
HRESULT SetDefaultUnits(UnitsSettings& settings, int kind, int unit);

// A plain number is written in the distance format.
HRESULT GetDefaultUnitFormat(const UnitsSettings& settings, int kind, NumberFormat* format);
// E_INVALIDARG, settings unchanged, for an unknown kind or a format out of range.
HRESULT SetDefaultUnitFormat(UnitsSettings& settings, int kind, const NumberFormat& format);

}  // namespace units

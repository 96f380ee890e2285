// The one table of units the host knows: each unit's code, kind, size in
// database units, display label and the words a user may type for it.
// Conversion, formatting and parsing all read this table and nothing else.
#pragma once

#include <span>
#include <string_view>

namespace units {

// What a value measures. The codes are the host's unit kinds; an area has no
// units of its own and is measured in the square of a length unit.
enum UnitKind : int {
  kDistance = 1,
  kAngle = 2,
  kNumber = 3,  // a plain number, as a scale factor is
  kArea = 13,
};

// The host's unit codes. The database units are the millimetre and the radian.
enum UnitCode : int {
  kMillimetre = 61,
  kCentimetre = 62,
  kMetre = 63,
  kInch = 64,
  kFoot = 65,
  kRadian = 77,
  kDegree = 78,
  kNoUnit = 90,  // the one unit of a plain number
};

struct UnitDefinition {
  int code;
  UnitKind kind;  // kDistance, kAngle or kNumber
  // One unit is numerator / denominator database units. Kept as a ratio so
  // that whole numbers convert with a single rounding (1 in is exactly 25.4).
  double numerator;
  double denominator;
  std::string_view label;      // shown after a formatted value
  std::string_view separator;  // between the number and the label
  std::span<const std::string_view> names;  // typed forms, compared without case
};

std::span<const UnitDefinition> AllUnits();

// Null for a code the host does not know.
const UnitDefinition* FindUnit(int code);

// The unit a user's word or symbol stands for ("mm", "Inches", "\""), or null.
const UnitDefinition* FindUnitByName(std::string_view name);

// Unit words compare without the case of ASCII letters ("MM" is "mm").
bool SameUnitWord(std::string_view a, std::string_view b);

// True for kDistance, kAngle, kNumber and kArea.
bool IsKnownKind(int kind);

// The kind whose units measure `kind`: areas are measured in lengths squared.
UnitKind MeasuringKind(int kind);

// "length", "angle", "number", "area": the noun a message uses for the kind.
std::string_view KindNoun(int kind);

}  // namespace units

// The unit table and its look-ups. Labels and typed names are UTF-8, the
// host's narrow text encoding.
#include "host/units/unit_table.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace units {
namespace {

// Keeps the units in a constant array and answers look-ups by scanning it in order, so the first
// matching row wins. The rows view the name arrays, and everything has static storage, so pointers
// and spans handed out stay valid for the whole run. Codes are compared as plain integers, typed
// words through the case-blind comparison. Kinds are answered apart from the table, by functions
// that accept any int.
constexpr std::array<std::string_view, 5> kMillimetreNames{"mm", "millimetre", "millimetres", "millimeter",
                                                           "millimeters"};
constexpr std::array<std::string_view, 5> kCentimetreNames{"cm", "centimetre", "centimetres", "centimeter",
                                                           "centimeters"};
constexpr std::array<std::string_view, 5> kMetreNames{"m", "metre", "metres", "meter", "meters"};
constexpr std::array<std::string_view, 4> kInchNames{"in", "inch", "inches", "\""};
constexpr std::array<std::string_view, 4> kFootNames{"ft", "foot", "feet", "'"};
constexpr std::array<std::string_view, 3> kRadianNames{"rad", "radian", "radians"};
constexpr std::array<std::string_view, 4> kDegreeNames{"deg", "degree", "degrees", "\u00B0"};

// clang-format off
constexpr std::array<UnitDefinition, 8> kUnits{{
    // code       kind       numerator          denominator  label     separator  typed names
    {kMillimetre, kDistance, 1.0,               1.0,         "mm",     " ",       kMillimetreNames},
    {kCentimetre, kDistance, 10.0,              1.0,         "cm",     " ",       kCentimetreNames},
    {kMetre,      kDistance, 1000.0,            1.0,         "m",      " ",       kMetreNames},
    {kInch,       kDistance, 254.0,             10.0,        "in",     " ",       kInchNames},
    {kFoot,       kDistance, 3048.0,            10.0,        "ft",     " ",       kFootNames},
    {kRadian,     kAngle,    1.0,               1.0,         "rad",    " ",       kRadianNames},
    {kDegree,     kAngle,    std::numbers::pi,  180.0,       "\u00B0", "",        kDegreeNames},
    {kNoUnit,     kNumber,   1.0,               1.0,         "",       "",        {}},
}};
// clang-format on

}  // namespace

bool SameUnitWord(std::string_view a, std::string_view b) {
  // Unlike std::tolower, this does not depend on the locale and is defined for negative chars,
  // such as the bytes of the degree sign where char is signed.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes must be compared first: this form of std::equal reads as many chars from b as a has,
  // and would run past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

std::span<const UnitDefinition> AllUnits() { return kUnits; }

const UnitDefinition* FindUnit(int code) {
  const auto found = std::find_if(kUnits.begin(), kUnits.end(), [&](const UnitDefinition& u) { return u.code == code; });
  return found == kUnits.end() ? nullptr : &*found;
}

// The whole word must match: "inc" or "in " with a trailing space finds nothing. The kNoUnit row
// has no names, so an empty word gives null and not the plain number's unit.
const UnitDefinition* FindUnitByName(std::string_view name) {
  for (const UnitDefinition& unit : kUnits) {
    for (const std::string_view known : unit.names) {
      if (SameUnitWord(known, name)) return &unit;
    }
  }
  return nullptr;
}

bool IsKnownKind(int kind) { return kind == kDistance || kind == kAngle || kind == kNumber || kind == kArea; }

// An unknown kind also comes back as kDistance, so a caller that has to reject one must ask
// IsKnownKind first.
UnitKind MeasuringKind(int kind) {
  if (kind == kAngle || kind == kNumber) return static_cast<UnitKind>(kind);
  return kDistance;
}

std::string_view KindNoun(int kind) {
  switch (kind) {
    case kDistance:
      return "length";
    case kAngle:
      return "angle";
    case kNumber:
      return "number";
    case kArea:
      return "area";
    default:
      return "quantity";
  }
}

}  // namespace units

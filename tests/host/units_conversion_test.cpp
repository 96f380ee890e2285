// Conversion between database units and the user's units, and the settings
// that choose the user's units: exact factors, both directions, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "host/units/conversion.h"
#include "host/units/settings.h"

namespace {

using namespace units;

// Converts in both directions between database values and a named or default unit, and checks the
// settings that supply the default. Tables of literal cases run through ConvertUnitToDbu and
// ConvertDbuToUnit, which write through a pointer and report by HRESULT. Settings are passed into
// each call, so a test that changes them works on its own local copy. The later tests walk the
// unit table itself and then the setters and getters for units and formats.
struct ConversionCase {
  const char* meaning;
  int kind;
  int unit;
  double value;
  double databaseValue;
};

// Database values written as independent literals, not through the table.
constexpr ConversionCase kConversions[] = {
    {"a millimetre is the database unit", kDistance, kMillimetre, 12.5, 12.5},
    {"a centimetre is ten", kDistance, kCentimetre, 2.5, 25.0},
    {"a metre is a thousand", kDistance, kMetre, 1.2, 1200.0},
    {"an inch is exactly 25.4", kDistance, kInch, 1.0, 25.4},
    {"8.5 inches are 215.9", kDistance, kInch, 8.5, 215.9},
    {"a foot is exactly 304.8", kDistance, kFoot, 1.0, 304.8},
    {"a radian is the database angle", kAngle, kRadian, 0.75, 0.75},
    {"180 degrees are pi", kAngle, kDegree, 180.0, std::numbers::pi},
    {"90 degrees are half pi", kAngle, kDegree, 90.0, std::numbers::pi / 2},
    {"-45 degrees", kAngle, kDegree, -45.0, -std::numbers::pi / 4},
    {"a square inch is 645.16", kArea, kInch, 1.0, 645.16},
    {"a square centimetre is a hundred", kArea, kCentimetre, 3.0, 300.0},
    {"zero stays zero", kDistance, kFoot, 0.0, 0.0},
};

// One row serves both directions: 8.5 inches must give 215.9, and 215.9 must give 8.5 inches. Rows
// name their unit, so the default settings do not choose it.
TEST(UnitsConversion, ConvertsBothWaysByTheExactFactors) {
  const UnitsSettings settings;
  for (const ConversionCase& c : kConversions) {
    // The -1.0 start value differs from the row's answer, so a call that returned S_OK without
    // writing would fail the comparison.
    double databaseValue = -1.0;
    ASSERT_EQ(ConvertUnitToDbu(settings, c.kind, c.value, &databaseValue, c.unit), S_OK) << c.meaning;
    EXPECT_DOUBLE_EQ(databaseValue, c.databaseValue) << c.meaning;
    double value = -1.0;
    ASSERT_EQ(ConvertDbuToUnit(settings, c.kind, c.databaseValue, &value, c.unit), S_OK) << c.meaning;
    EXPECT_DOUBLE_EQ(value, c.value) << c.meaning;
  }
}

// Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ, which would let a difference of a few units in
// the last place through. 3 feet must give the very double that the literal 914.4 names.
TEST(UnitsConversion, WholeInchesAndFeetConvertWithoutRoundingError) {
  const UnitsSettings settings;
  double databaseValue = 0.0;
  ASSERT_EQ(ConvertUnitToDbu(settings, kDistance, 1.0, &databaseValue, kInch), S_OK);
  EXPECT_EQ(databaseValue, 25.4);
  ASSERT_EQ(ConvertUnitToDbu(settings, kDistance, 3.0, &databaseValue, kFoot), S_OK);
  EXPECT_EQ(databaseValue, 914.4);
  ASSERT_EQ(ConvertUnitToDbu(settings, kDistance, 210.0, &databaseValue, kMillimetre), S_OK);
  EXPECT_EQ(databaseValue, 210.0);
}

// The unit argument is left out here, which leaves the choice to the settings. The last step
// passes a unit explicitly to show which of the two takes precedence.
TEST(UnitsConversion, UnitZeroMeansTheUsersUnitOfTheKind) {
  UnitsSettings settings;
  double value = 0.0;
  ASSERT_EQ(ConvertDbuToUnit(settings, kDistance, 25.4, &value), S_OK);
  EXPECT_EQ(value, 25.4) << "millimetres by default";
  ASSERT_EQ(ConvertDbuToUnit(settings, kAngle, std::numbers::pi, &value), S_OK);
  EXPECT_DOUBLE_EQ(value, 180.0) << "degrees by default";

  // From here a length without a unit is read in inches, so 50.8 becomes 2.
  ASSERT_EQ(SetDefaultUnits(settings, kDistance, kInch), S_OK);
  ASSERT_EQ(ConvertDbuToUnit(settings, kDistance, 50.8, &value), S_OK);
  EXPECT_DOUBLE_EQ(value, 2.0);
  // No area unit is ever set. The inch chosen for lengths is squared, 25.4 * 25.4 = 645.16, so
  // that area reads as 1.
  ASSERT_EQ(ConvertDbuToUnit(settings, kArea, 645.16, &value), S_OK);
  EXPECT_DOUBLE_EQ(value, 1.0) << "areas follow the length unit, squared";
  ASSERT_EQ(ConvertDbuToUnit(settings, kDistance, 50.8, &value, kMillimetre), S_OK);
  EXPECT_EQ(value, 50.8) << "a control's own units win over the user's";
}

// Thirds and negative values go through both factors, so rounding may differ in the last bits;
// EXPECT_DOUBLE_EQ accepts up to 4 units in the last place.
TEST(UnitsConversion, RoundTripsReturnTheValue) {
  const UnitsSettings settings;
  for (const int unit : {kMillimetre, kCentimetre, kMetre, kInch, kFoot}) {
    for (const double value : {0.001, 1.0 / 3.0, 17.0, -123.456, 1e9}) {
      double databaseValue = 0.0, back = 0.0;
      ASSERT_EQ(ConvertUnitToDbu(settings, kDistance, value, &databaseValue, unit), S_OK);
      ASSERT_EQ(ConvertDbuToUnit(settings, kDistance, databaseValue, &back, unit), S_OK);
      EXPECT_DOUBLE_EQ(back, value) << "unit " << unit;
    }
  }
}

// A refusal must leave the caller's variable alone. The last row is finite on input but not on
// output: a square foot is 92903.04, so 1e305 of them would be about 9.3e309, beyond the largest
// double of about 1.8e308.
TEST(UnitsConversion, RefusesWhatItCannotConvertAndLeavesTheAnswer) {
  const UnitsSettings settings;
  const double infinity = std::numeric_limits<double>::infinity();
  struct Refused {
    const char* meaning;
    int kind;
    double value;
    int unit;
  };
  const Refused cases[] = {
      {"an unknown unit", kDistance, 1.0, 99},
      {"an angle unit for a length", kDistance, 1.0, kDegree},
      {"a length unit for an angle", kAngle, 1.0, kInch},
      {"an angle unit for an area", kArea, 1.0, kRadian},
      {"an unknown kind", 7, 1.0, kMillimetre},
      {"not a number", kDistance, std::nan(""), kMillimetre},
      {"infinity", kDistance, infinity, kMillimetre},
      {"an overflowing answer", kArea, 1e305, kFoot},
  };
  for (const Refused& c : cases) {
    // Set afresh for each row, so a write by one refused call cannot hide behind another.
    double answer = 42.0;
    EXPECT_EQ(ConvertUnitToDbu(settings, c.kind, c.value, &answer, c.unit), E_INVALIDARG) << c.meaning;
    EXPECT_EQ(answer, 42.0) << c.meaning;
  }
  // A null answer pointer has its own code, E_POINTER, apart from the E_INVALIDARG of bad values.
  EXPECT_EQ(ConvertDbuToUnit(settings, kDistance, 1.0, nullptr), E_POINTER);
  EXPECT_EQ(ConvertUnitToDbu(settings, kDistance, 1.0, nullptr), E_POINTER);
}

// The answer, about 1.52e308, fits in a double. An inch is 127/5 mm, and multiplying by 127 before
// dividing by 5 would pass through 7.6e308 and become infinite, so the order of the arithmetic
// matters.
TEST(UnitsConversion, AHugeValueThatFitsIsNotLostToAnOverflowingProduct) {
  const UnitsSettings settings;
  double databaseValue = 0.0;
  ASSERT_EQ(ConvertUnitToDbu(settings, kDistance, 6e306, &databaseValue, kInch), S_OK);
  EXPECT_DOUBLE_EQ(databaseValue, 6e306 * 25.4);
}

// A typed name that two units shared would be read as whichever came first.
TEST(UnitTable, EveryCodeAndTypedNameLeadsBackToItsOwnUnit) {
  // The comparisons are between addresses: both lookups must return a pointer into the same table
  // that AllUnits walks, not to a copy.
  for (const UnitDefinition& unit : AllUnits()) {
    EXPECT_EQ(FindUnit(unit.code), &unit) << unit.label;
    // Area is missing from this list because it has no table entries of its own; its units are the
    // length units squared.
    EXPECT_TRUE(unit.kind == kDistance || unit.kind == kAngle || unit.kind == kNumber) << unit.label;
    EXPECT_GT(unit.numerator / unit.denominator, 0.0) << unit.label;
    for (const std::string_view name : unit.names) {
      EXPECT_EQ(FindUnitByName(name), &unit) << name;
    }
  }
  // Code 0 must stay free, since callers pass it to mean the user's own unit.
  EXPECT_EQ(FindUnit(0), nullptr);
  EXPECT_EQ(FindUnitByName(""), nullptr);
}

TEST(UnitsSettings, DefaultsToMillimetresAndDegreesWithTwoDecimals) {
  const UnitsSettings settings;
  int unit = 0;
  ASSERT_EQ(GetDefaultUnits(settings, kDistance, &unit), S_OK);
  EXPECT_EQ(unit, kMillimetre);
  ASSERT_EQ(GetDefaultUnits(settings, kAngle, &unit), S_OK);
  EXPECT_EQ(unit, kDegree);
  // Asking for the area unit returns the length unit it is built on.
  ASSERT_EQ(GetDefaultUnits(settings, kArea, &unit), S_OK);
  EXPECT_EQ(unit, kMillimetre);
  NumberFormat format;
  ASSERT_EQ(GetDefaultUnitFormat(settings, kDistance, &format), S_OK);
  // The fields are the style, the decimal places, the fraction's denominator and whether a label
  // is written.
  EXPECT_EQ(format, (NumberFormat{NumberStyle::kDecimal, 2, 16, true}));
}

// The refused calls run one after another on the same object, and a single comparison with the
// copy at the end shows that none of them changed a field.
TEST(UnitsSettings, RefusedChangesLeaveTheSettingsAsTheyWere) {
  UnitsSettings settings;
  const UnitsSettings before = settings;
  EXPECT_EQ(SetDefaultUnits(settings, kDistance, kDegree), E_INVALIDARG);
  EXPECT_EQ(SetDefaultUnits(settings, kAngle, kFoot), E_INVALIDARG);
  EXPECT_EQ(SetDefaultUnits(settings, kArea, kInch), E_INVALIDARG) << "an area follows the length unit";
  // Zero stands for the user's unit, so it cannot itself be stored as that unit.
  EXPECT_EQ(SetDefaultUnits(settings, kDistance, 0), E_INVALIDARG);
  EXPECT_EQ(SetDefaultUnitFormat(settings, kDistance, {NumberStyle::kDecimal, -1, 16, true}), E_INVALIDARG);
  EXPECT_EQ(SetDefaultUnitFormat(settings, kDistance, {NumberStyle::kDecimal, kMaxDecimalPlaces + 1, 16, true}),
            E_INVALIDARG);
  // A denominator of 1 would leave no fraction to write, and it is refused.
  EXPECT_EQ(SetDefaultUnitFormat(settings, kDistance, {NumberStyle::kFraction, 2, 1, true}), E_INVALIDARG);
  EXPECT_EQ(SetDefaultUnitFormat(settings, 5, {}), E_INVALIDARG);
  EXPECT_EQ(settings, before);
  int unit = 0;
  EXPECT_EQ(GetDefaultUnits(settings, 5, &unit), E_INVALIDARG);
  EXPECT_EQ(GetDefaultUnits(settings, kDistance, nullptr), E_POINTER);
  EXPECT_EQ(GetDefaultUnitFormat(settings, kDistance, nullptr), E_POINTER);
}

// The changes are made to different kinds in turn, then the fields are read directly to show that
// none spilled over. Area may have its own format even though its unit cannot be set.
TEST(UnitsSettings, EachKindKeepsItsOwnUnitAndFormat) {
  UnitsSettings settings;
  ASSERT_EQ(SetDefaultUnits(settings, kAngle, kRadian), S_OK);
  ASSERT_EQ(SetDefaultUnitFormat(settings, kArea, {NumberStyle::kDecimal, 4, 16, false}), S_OK);
  ASSERT_EQ(SetDefaultUnitFormat(settings, kDistance, {NumberStyle::kFraction, 2, 32, true}), S_OK);
  EXPECT_EQ(settings.distanceUnit, kMillimetre);
  EXPECT_EQ(settings.angleUnit, kRadian);
  EXPECT_EQ(settings.areaFormat, (NumberFormat{NumberStyle::kDecimal, 4, 16, false}));
  EXPECT_EQ(settings.distanceFormat, (NumberFormat{NumberStyle::kFraction, 2, 32, true}));
  EXPECT_EQ(settings.angleFormat, NumberFormat{});
}

}  // namespace

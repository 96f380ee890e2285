// Formatting values for the user: decimals and fractions at several
// precisions, no negative zero, labels in the unit shown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "host/units/format.h"

namespace {

using namespace units;

// Turns numbers into the text a user sees, first with FormatValue alone and then with FormatUnit,
// which converts from database units, formats and adds the label. These two helpers build the
// formats for the tables, filling the remaining fields with the default values. FormatValue
// reports a refusal as an empty optional, while FormatUnit returns an HRESULT and leaves the text
// untouched.
NumberFormat Decimals(int places) { return {NumberStyle::kDecimal, places, 16, true}; }
NumberFormat Fractions(int denominator) { return {NumberStyle::kFraction, 2, denominator, true}; }

// One number, the format to write it in and the exact text expected; meaning is printed when the
// row fails.
struct FormatCase {
  const char* meaning;
  double value;
  NumberFormat format;
  const char* text;
};

// Two kinds of rounding are pinned. Decimals round as the typed digits suggest: the double for
// 2.675 lies slightly below it, yet the text is 2.68. Fractions go to the nearest step and are
// then reduced: 0.3 * 32 = 9.6, so 10/32, written 5/16. The sign is settled after rounding, so
// -0.0004 at three places has none.
const FormatCase kFormats[] = {
    {"no places rounds to a whole number", 25.4, Decimals(0), "25"},
    {"a half rounds away from zero", 2.5, Decimals(0), "3"},
    {"a negative half rounds away from zero", -0.125, Decimals(2), "-0.13"},
    {"rounds what was typed, not the double just below it", 2.675, Decimals(2), "2.68"},
    {"rounds below a half down", 2.674999, Decimals(2), "2.67"},
    {"two places pad with zeros", 25.4, Decimals(2), "25.40"},
    {"four places", 1.0 / 3.0, Decimals(4), "0.3333"},
    {"rounding carries into the whole part", 9.9996, Decimals(3), "10.000"},
    {"negative values keep their sign", -12.345, Decimals(1), "-12.3"},
    {"a negative value rounding to zero has no sign", -0.0004, Decimals(3), "0.000"},
    {"negative zero has no sign", -0.0, Decimals(2), "0.00"},
    {"large values are written out, not in exponent form", 1.5e12, Decimals(1), "1500000000000.0"},
    {"tiny values round to zero", 1e-20, Decimals(2), "0.00"},
    {"a whole and a fraction", 1.375, Fractions(8), "1 3/8"},
    {"fractions are reduced", 2.5, Fractions(16), "2 1/2"},
    {"a fraction alone", 0.75, Fractions(4), "3/4"},
    {"a negative fraction", -1.25, Fractions(4), "-1 1/4"},
    {"a fraction rounds to the nearest step", 0.3, Fractions(32), "5/16"},
    {"a fraction rounding up to a whole", 2.99, Fractions(8), "3"},
    {"a negative fraction rounding to zero has no sign", -0.01, Fractions(8), "0"},
    {"whole numbers have no fraction", 7.0, Fractions(2), "7"},
};

TEST(UnitsFormat, WritesNumbersInTheFormat) {
  for (const FormatCase& c : kFormats) {
    // A refusal becomes a visible word here, so it fails as an ordinary mismatch and the loop goes
    // on to the next row.
    EXPECT_EQ(FormatValue(c.value, c.format).value_or("(refused)"), c.text) << c.meaning;
  }
}

TEST(UnitsFormat, RefusesValuesThatAreNotFiniteAndFormatsOutOfRange) {
  EXPECT_FALSE(FormatValue(std::nan(""), Decimals(2)));
  EXPECT_FALSE(FormatValue(std::numeric_limits<double>::infinity(), Fractions(8)));
  EXPECT_FALSE(FormatValue(1.0, Decimals(-1)));
  EXPECT_FALSE(FormatValue(1.0, Fractions(0)));
}

// The longest text possible: a minus sign, the 309 whole digits of the largest double, the point
// and the decimals. A fixed buffer inside the formatter would have to hold them.
TEST(UnitsFormat, TheLargestValueFitsAtTheMostPlaces) {
  const std::optional<std::string> text = FormatValue(-std::numeric_limits<double>::max(), Decimals(kMaxDecimalPlaces));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), 1 + 309 + 1 + kMaxDecimalPlaces);
}

// The value is in database units; a unit of 0 takes the one from the settings.
struct UnitTextCase {
  const char* meaning;
  int kind;
  double databaseValue;
  int unit;
  const char* text;
};

// The degree sign follows the number without a space, while the other labels have one. 1234.5 mm
// is 1.2345 m and shows as 1.23 m.
const UnitTextCase kUnitTexts[] = {
    {"millimetres by default", kDistance, 25.4, 0, "25.40 mm"},
    {"inches when asked", kDistance, 25.4, kInch, "1.00 in"},
    {"feet", kDistance, 457.2, kFoot, "1.50 ft"},
    {"metres", kDistance, 1234.5, kMetre, "1.23 m"},
    {"degrees by default, the sign against the number", kAngle, std::numbers::pi / 2, 0, "90.00\u00B0"},
    {"radians", kAngle, std::numbers::pi, kRadian, "3.14 rad"},
    {"an area in the length unit squared", kArea, 645.16, kInch, "1.00 in\u00B2"},
    {"a plain number has no label", kNumber, 1.5, 0, "1.50"},
    {"a negative length rounding to zero", kDistance, -0.001, 0, "0.00 mm"},
};

TEST(UnitsFormat, FormatUnitConvertsAndLabels) {
  const UnitsSettings settings;
  for (const UnitTextCase& c : kUnitTexts) {
    std::string text;
    ASSERT_EQ(FormatUnit(settings, c.kind, c.databaseValue, &text, c.unit), S_OK) << c.meaning;
    EXPECT_EQ(text, c.text) << c.meaning;
  }
}

TEST(UnitsFormat, FormatUnitFollowsTheSettingsOrTheGivenFormat) {
  UnitsSettings settings;
  ASSERT_EQ(SetDefaultUnits(settings, kDistance, kInch), S_OK);
  ASSERT_EQ(SetDefaultUnitFormat(settings, kDistance, Fractions(16)), S_OK);
  std::string text;
  // 34.925 / 25.4 = 1.375, which in sixteenths is 22/16 and reduces to 3/8 after the whole 1.
  ASSERT_EQ(FormatUnit(settings, kDistance, 34.925, &text), S_OK);
  EXPECT_EQ(text, "1 3/8 in");
  // A format passed by pointer replaces the stored one for this call only, and its last field,
  // false, drops the label.
  const NumberFormat unlabelled{NumberStyle::kDecimal, 3, 16, false};
  ASSERT_EQ(FormatUnit(settings, kDistance, 34.925, &text, kMillimetre, &unlabelled), S_OK);
  EXPECT_EQ(text, "34.925");
}

TEST(UnitsFormat, FormatUnitRefusalsLeaveTheText) {
  const UnitsSettings settings;
  const NumberFormat badFormat{NumberStyle::kDecimal, 99, 16, true};
  // The same string goes through all the refused calls, so its final value covers them together.
  std::string text = "unchanged";
  EXPECT_EQ(FormatUnit(settings, kDistance, std::nan(""), &text), E_INVALIDARG);
  EXPECT_EQ(FormatUnit(settings, kDistance, 1.0, &text, kDegree), E_INVALIDARG);
  EXPECT_EQ(FormatUnit(settings, 9, 1.0, &text), E_INVALIDARG);
  EXPECT_EQ(FormatUnit(settings, kDistance, 1.0, &text, 0, &badFormat), E_INVALIDARG);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(FormatUnit(settings, kDistance, 1.0, nullptr), E_POINTER);
}

}  // namespace

// Reading typed values: what is accepted and what it means in database
// units, what is refused and the reason shown, and format-then-read round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "host/units/format.h"
#include "host/units/parse.h"

namespace {

using namespace units;

// Reads typed text into database units with ParseQuantity, which returns either a value or a
// sentence saying why the text was refused. One table lists accepted spellings and another the
// exact refusals. A unit in the text decides first, then the control's own unit, then the user's
// setting. The last test joins this to FormatUnit, so that text the program shows can be typed
// back.
struct AcceptedCase {
  const char* text;
  int kind;
  double databaseValue;
};

// Unit names match without case and may touch the number. In a mixed number the sign covers both
// parts: -1 1/2 is -1.5, not -0.5. 1 3/8 in is 1.375 * 25.4 = 34.925. A bare 12 for an area is in
// square millimetres, the squared default length unit.
const AcceptedCase kAccepted[] = {
    {"25", kDistance, 25.0},
    {"25 mm", kDistance, 25.0},
    {"  25mm\t", kDistance, 25.0},
    {"1 in", kDistance, 25.4},
    {"1in", kDistance, 25.4},
    {"2 Inches", kDistance, 50.8},
    {"1\"", kDistance, 25.4},
    {"1 '", kDistance, 304.8},
    {"2 FT", kDistance, 609.6},
    {"1.5 cm", kDistance, 15.0},
    {"0.25 m", kDistance, 250.0},
    {"3 metres", kDistance, 3000.0},
    {"-0.0", kDistance, 0.0},
    {"+7", kDistance, 7.0},
    {"-12.5", kDistance, -12.5},
    {".5", kDistance, 0.5},
    {"5.", kDistance, 5.0},
    {"2.5e3", kDistance, 2500.0},
    {"1E-3 m", kDistance, 1.0},
    {"1 3/8 in", kDistance, 34.925},
    {"3/4\"", kDistance, 19.05},
    {"-1 1/2", kDistance, -1.5},
    {"90", kAngle, std::numbers::pi / 2},
    {"90 deg", kAngle, std::numbers::pi / 2},
    {"45\u00B0", kAngle, std::numbers::pi / 4},
    {"180 Degrees", kAngle, std::numbers::pi},
    {"1.5 rad", kAngle, 1.5},
    {"12", kArea, 12.0},
    {"1 in^2", kArea, 645.16},
    {"2 cm\u00B2", kArea, 200.0},
    {"1.5", kNumber, 1.5},
    {"-2", kNumber, -2.0},
};

TEST(UnitsParse, AcceptsNumbersWithOrWithoutAUnit) {
  const UnitsSettings settings;
  for (const AcceptedCase& c : kAccepted) {
    const ParsedQuantity parsed = ParseQuantity(settings, c.kind, c.text);
    // ASSERT stops at the first refused row, because the value that comes with a refusal means
    // nothing; the refusal text is printed to show why.
    ASSERT_TRUE(parsed.accepted) << c.text << ": " << parsed.refusal;
    EXPECT_DOUBLE_EQ(parsed.databaseValue, c.databaseValue) << c.text;
    EXPECT_TRUE(parsed.refusal.empty()) << c.text;
  }
}

// The table cannot catch this, since -0.0 and 0.0 compare equal; only the sign bit tells them
// apart.
TEST(UnitsParse, NegativeZeroReadsAsPlainZero) {
  const ParsedQuantity parsed = ParseQuantity(UnitsSettings{}, kDistance, "-0.0");
  ASSERT_TRUE(parsed.accepted);
  EXPECT_FALSE(std::signbit(parsed.databaseValue));
}

// The four sources of a unit in turn: the user's inch gives 50.8, a typed mm overrides it, the
// control's foot gives 609.6, and an area squares the user's inch.
TEST(UnitsParse, ABareNumberIsInTheUsersUnitOrTheControlsOwn) {
  UnitsSettings settings;
  ASSERT_EQ(SetDefaultUnits(settings, kDistance, kInch), S_OK);
  ASSERT_EQ(SetDefaultUnits(settings, kAngle, kRadian), S_OK);
  EXPECT_DOUBLE_EQ(ParseQuantity(settings, kDistance, "2").databaseValue, 50.8);
  EXPECT_DOUBLE_EQ(ParseQuantity(settings, kDistance, "2 mm").databaseValue, 2.0);
  EXPECT_DOUBLE_EQ(ParseQuantity(settings, kDistance, "2", kFoot).databaseValue, 609.6);
  EXPECT_DOUBLE_EQ(ParseQuantity(settings, kAngle, "2").databaseValue, 2.0);
  EXPECT_DOUBLE_EQ(ParseQuantity(settings, kArea, "1").databaseValue, 645.16);
}

// The refusal is the whole sentence shown to the user, so a change of wording in the parser must
// be made here too.
struct RefusedCase {
  const char* text;
  int kind;
  const char* refusal;
};

// Messages quote the text with outer spaces removed, so three spaces show as ''. The number is
// read as far as it goes and the rest is taken as a unit: 0x10 is 0 followed by the unit x, and 5e
// is 5 followed by e. 1e999 fails as a number, while 1e308 ft is a valid number that overflows
// once multiplied by 304.8. A known unit of the wrong kind is named as such, apart from an unknown
// one.
const RefusedCase kRefused[] = {
    {"25 qq", kDistance, "'25 qq' is not a length: unknown unit 'qq'"},
    {"2 mm", kNumber, "'2 mm' is not a number: 'mm' is a unit of length"},
    {"", kDistance, "'' is not a length: nothing was typed"},
    {"   ", kAngle, "'' is not an angle: nothing was typed"},
    {"mm", kDistance, "'mm' is not a length: it does not start with a number"},
    {"- 5", kDistance, "'- 5' is not a length: it does not start with a number"},
    {".", kDistance, "'.' is not a length: it does not start with a number"},
    {"nan", kDistance, "'nan' is not a length: it is not a finite number"},
    {"-Infinity", kDistance, "'-Infinity' is not a length: it is not a finite number"},
    {"1e999", kDistance, "'1e999' is not a length: the number is out of range"},
    {"1e308 ft", kDistance, "'1e308 ft' is not a length: the value is too large"},
    {"25,4", kDistance, "'25,4' is not a length: write the decimal point as '.'; ',' is not read"},
    {"1.2.3", kDistance, "'1.2.3' is not a length: unexpected '.3' after the number"},
    {"0x10", kDistance, "'0x10' is not a length: unknown unit 'x'"},
    {"25 mm x", kDistance, "'25 mm x' is not a length: unexpected 'x' after the unit"},
    {"25 mm 3", kDistance, "'25 mm 3' is not a length: unexpected '3' after the unit"},
    {"25 mm in", kDistance, "'25 mm in' is not a length: two units, 'mm' and 'in'; type one"},
    {"1' 6\"", kDistance, "'1' 6\"' is not a length: unexpected '6\"' after the unit"},
    {"1 ft ft", kDistance, "'1 ft ft' is not a length: two units, 'ft' and 'ft'; type one"},
    {"25 deg", kDistance, "'25 deg' is not a length: 'deg' is a unit of angle"},
    {"25 mm", kAngle, "'25 mm' is not an angle: 'mm' is a unit of length"},
    {"25 mm^2", kDistance, "'25 mm^2' is not a length: 'mm^2' is a unit of area"},
    {"25 mm", kArea, "'25 mm' is not an area: 'mm' is a unit of length; write 'mm^2'"},
    {"25 deg^2", kArea, "'25 deg^2' is not an area: unknown unit 'deg^2'"},
    {"3 \u00B5m", kDistance, "'3 \u00B5m' is not a length: unknown unit '\u00B5m'"},
    {"1/0", kDistance, "'1/0' is not a length: a fraction cannot have 0 below the line"},
    {"1 /2", kDistance, "'1 /2' is not a length: unexpected '/2' after the number"},
    {"5e", kDistance, "'5e' is not a length: unknown unit 'e'"},
    {"1", 4, "'1' is not a quantity: there is no such kind of value or unit to read it in"},
};

TEST(UnitsParse, RefusesBadTextWithAReasonAndNeverReadsItAsZero) {
  const UnitsSettings settings;
  for (const RefusedCase& c : kRefused) {
    const ParsedQuantity parsed = ParseQuantity(settings, c.kind, c.text);
    EXPECT_FALSE(parsed.accepted) << c.text;
    EXPECT_EQ(parsed.refusal, c.refusal) << c.text;
  }
}

// The fault lies in the caller's unit, not in the typed text, so only the presence of a reason is
// checked and not its wording.
TEST(UnitsParse, AControlUnitOfTheWrongKindIsRefused) {
  const ParsedQuantity parsed = ParseQuantity(UnitsSettings{}, kDistance, "1", kDegree);
  EXPECT_FALSE(parsed.accepted);
  EXPECT_FALSE(parsed.refusal.empty());
}

// What the host shows must read back as the value shown, in every unit and format.
TEST(UnitsParse, FormattedTextReadsBackAsTheValueShown) {
  // The value read back is kept apart from the original because formatting may round: 12.345678 mm
  // shows as 12.35 and must read as 12.35.
  struct Shown {
    int kind;
    int unit;
    NumberFormat format;
    double databaseValue;
    double readBack;
  };
  // The row in metres has no label, so its text is a bare 1.500. The foot row shows -381 / 304.8 =
  // -1.25 as a negative mixed number, and the last row rounds to a zero without a sign.
  const Shown cases[] = {
      {kDistance, kMillimetre, {NumberStyle::kDecimal, 2, 16, true}, 12.345678, 12.35},
      {kDistance, kInch, {NumberStyle::kDecimal, 4, 16, true}, 25.4, 25.4},
      {kDistance, kInch, {NumberStyle::kFraction, 2, 16, true}, 34.925, 34.925},
      {kDistance, kFoot, {NumberStyle::kFraction, 2, 4, true}, -381.0, -381.0},
      {kDistance, kMetre, {NumberStyle::kDecimal, 3, 16, false}, 1500.0, 1500.0},
      {kAngle, kDegree, {NumberStyle::kDecimal, 2, 16, true}, std::numbers::pi / 3, std::numbers::pi / 3},
      {kAngle, kRadian, {NumberStyle::kDecimal, 6, 16, true}, 1.0, 1.0},
      {kArea, kCentimetre, {NumberStyle::kDecimal, 1, 16, true}, 250.0, 250.0},
      {kDistance, kMillimetre, {NumberStyle::kDecimal, 1, 16, true}, -0.01, 0.0},
  };
  const UnitsSettings settings;
  for (const Shown& c : cases) {
    std::string text;
    ASSERT_EQ(FormatUnit(settings, c.kind, c.databaseValue, &text, c.unit, &c.format), S_OK);
    // The unit is passed again for the unlabelled row: without it, 1.500 would be read as 1.5 mm
    // rather than 1500.
    const ParsedQuantity parsed = ParseQuantity(settings, c.kind, text, c.unit);
    ASSERT_TRUE(parsed.accepted) << text << ": " << parsed.refusal;
    EXPECT_NEAR(parsed.databaseValue, c.readBack, 1e-9) << text;
  }
}

}  // namespace

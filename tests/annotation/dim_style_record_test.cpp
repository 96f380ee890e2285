// The dimension style record: every named field against its row of the
// block's layout, Assign and CopyTo over all 776 bytes, and the precision
// pair that the unit mode chooses.
#include <gtest/gtest.h>

#include <cstring>

#include "annotation/dim_style_record.h"

namespace {

// Pins the dimension style block to a layout written out by hand, so that a moved, resized or
// renumbered field fails here instead of being followed silently. A Row gives one field's place
// and numbers, and the first test compares each row with what DimStyleRecord::Layout answers for
// the same enumerator. The other tests work on the bytes themselves: whole copies, the choice
// within a precision pair, and the cutting of long texts. Their offsets can be looked up in the
// table.
struct Row {
  DimField field;
  const char* name;
  // Bytes from the start of the block. Fields 8 wide start at multiples of 8 and colors at
  // multiples of 4, which leaves unnamed bytes between some rows: LineChoice1 ends at 493 and
  // LineValue7 starts at 496.
  int offset;
  // Also in bytes. Texts are UTF-16 and include their terminator, so 18 holds 8 characters and the
  // null.
  int width;
  // Index of the field's entry in the flag set, or -1 for UnitMode and AngularPrecision, which
  // have none. The two members of a precision pair share one index: 26 for linear, 36 for
  // secondary, 32 for angular.
  int triplet;
  // Number by which a dimension is asked for the field; 0 means it cannot be read that way, as for
  // AnnotChoice4.
  int getMethod;
  // Number by which the field is written, one below getMethod wherever both exist. UnitMode has 0
  // here although it can be read, so it cannot be written by number.
  int putMethod;
};

// The layout as the interchange format fixes it, row by row.
constexpr Row kRows[] = {
      {DimField::kUnitMode, "UnitMode", 2, 1, -1, 8, 0},
      {DimField::kPrimaryMode, "PrimaryMode", 3, 1, 30, 10, 9},
      {DimField::kUnitsNumber, "UnitsNumber", 4, 1, 27, 32, 31},
      {DimField::kSecondaryOption3, "SecondaryOption3", 5, 1, 39, 34, 33},
      {DimField::kTerminatorChoice3, "TerminatorChoice3", 6, 1, 21, 72, 71},
      {DimField::kLinearFormat, "LinearFormat", 8, 1, 23, 6, 5},
      {DimField::kLinearPrecision1, "LinearPrecision1", 10, 1, 26, 12, 11},
      {DimField::kLinearPrecision2, "LinearPrecision2", 11, 1, 26, 14, 13},
      {DimField::kPrimaryOption1, "PrimaryOption1", 12, 1, 28, 24, 23},
      {DimField::kPrimaryOption2, "PrimaryOption2", 13, 1, 29, 26, 25},
      {DimField::kPrimaryText1, "PrimaryText1", 14, 18, 24, 28, 27},
      {DimField::kPrimaryText2, "PrimaryText2", 32, 18, 25, 30, 29},
      {DimField::kSecondaryFormat, "SecondaryFormat", 50, 1, 33, 36, 35},
      {DimField::kSecondaryPrecision1, "SecondaryPrecision1", 52, 1, 36, 40, 39},
      {DimField::kSecondaryPrecision2, "SecondaryPrecision2", 53, 1, 36, 42, 41},
      {DimField::kSecondaryOption1, "SecondaryOption1", 54, 1, 37, 44, 43},
      {DimField::kSecondaryOption2, "SecondaryOption2", 55, 1, 38, 46, 45},
      {DimField::kSecondaryText1, "SecondaryText1", 56, 18, 34, 48, 47},
      {DimField::kSecondaryText2, "SecondaryText2", 74, 18, 35, 50, 49},
      {DimField::kAngularFormat, "AngularFormat", 92, 1, 31, 16, 15},
      {DimField::kAngularPrecision, "AngularPrecision", 93, 1, -1, 18, 17},
      {DimField::kAngularPrecision1, "AngularPrecision1", 94, 1, 32, 20, 19},
      {DimField::kAngularPrecision2, "AngularPrecision2", 95, 1, 32, 22, 21},
      {DimField::kTextValue1, "TextValue1", 96, 8, 1, 52, 51},
      {DimField::kTextValue2, "TextValue2", 104, 8, 2, 54, 53},
      {DimField::kTextValue3, "TextValue3", 112, 8, 0, 56, 55},
      {DimField::kTextValue4, "TextValue4", 120, 8, 43, 68, 67},
      {DimField::kTextValue5, "TextValue5", 128, 8, 42, 70, 69},
      {DimField::kTextName, "TextName", 136, 256, 40, 58, 57},
      {DimField::kTextChoice1, "TextChoice1", 393, 1, 3, 62, 61},
      {DimField::kTextChoice2, "TextChoice2", 394, 1, 4, 64, 63},
      {DimField::kTextChoice3, "TextChoice3", 395, 1, 44, 66, 65},
      {DimField::kTerminator1, "Terminator1", 397, 1, 15, 74, 73},
      {DimField::kTerminatorStyle, "TerminatorStyle", 398, 1, 16, 76, 75},
      {DimField::kTerminator2, "Terminator2", 399, 1, 45, 78, 77},
      {DimField::kTerminator3, "Terminator3", 400, 1, 18, 80, 79},
      {DimField::kTerminatorChoice1, "TerminatorChoice1", 401, 1, 46, 82, 81},
      {DimField::kTerminatorValue1, "TerminatorValue1", 416, 8, 17, 84, 83},
      {DimField::kTerminatorValue2, "TerminatorValue2", 424, 8, 19, 86, 85},
      {DimField::kLineValue1, "LineValue1", 440, 8, 9, 88, 87},
      {DimField::kLineValue2, "LineValue2", 448, 8, 11, 92, 91},
      {DimField::kLineValue3, "LineValue3", 456, 8, 12, 90, 89},
      {DimField::kLineValue4, "LineValue4", 464, 8, 51, 96, 95},
      {DimField::kLineValue5, "LineValue5", 472, 8, 47, 100, 99},
      {DimField::kLineValue6, "LineValue6", 480, 8, 10, 102, 101},
      {DimField::kLineOption1, "LineOption1", 488, 1, 52, 94, 93},
      {DimField::kLineOption2, "LineOption2", 489, 1, 8, 98, 97},
      {DimField::kLineOption3, "LineOption3", 491, 1, 13, 126, 125},
      {DimField::kLineOption4, "LineOption4", 492, 1, 50, 128, 127},
      {DimField::kLineChoice1, "LineChoice1", 493, 1, 14, 130, 129},
      {DimField::kLineValue7, "LineValue7", 496, 8, 54, 106, 105},
      {DimField::kLineOption5, "LineOption5", 504, 1, 53, 104, 103},
      {DimField::kLineChoice3, "LineChoice3", 505, 1, 49, 110, 109},
      {DimField::kLineChoice2, "LineChoice2", 506, 1, 48, 108, 107},
      {DimField::kTerminatorOption, "TerminatorOption", 512, 1, 22, 114, 113},
      {DimField::kTerminatorChoice2, "TerminatorChoice2", 513, 1, 20, 112, 111},
      {DimField::kGeneralValue, "GeneralValue", 520, 8, 68, 118, 117},
      {DimField::kGeneralMode, "GeneralMode", 528, 1, 67, 116, 115},
      {DimField::kErrorColor, "ErrorColor", 532, 4, 7, 120, 119},
      {DimField::kDrivingColor, "DrivingColor", 536, 4, 5, 122, 121},
      {DimField::kDrivenColor, "DrivenColor", 540, 4, 6, 124, 123},
      {DimField::kGap1, "Gap1", 544, 8, 57, 136, 135},
      {DimField::kGap2, "Gap2", 552, 8, 58, 138, 137},
      {DimField::kGap3, "Gap3", 560, 8, 59, 140, 139},
      {DimField::kGap4, "Gap4", 568, 8, 55, 132, 131},
      {DimField::kGap5, "Gap5", 576, 8, 61, 144, 143},
      {DimField::kGap6, "Gap6", 584, 8, 60, 142, 141},
      {DimField::kGap7, "Gap7", 592, 8, 56, 134, 133},
      {DimField::kGap8, "Gap8", 600, 8, 64, 152, 151},
      {DimField::kGap9, "Gap9", 608, 8, 62, 146, 145},
      {DimField::kGap10, "Gap10", 616, 8, 63, 154, 153},
      {DimField::kGap11, "Gap11", 624, 8, 66, 150, 149},
      {DimField::kGap12, "Gap12", 632, 8, 65, 148, 147},
      {DimField::kAnnotOption, "AnnotOption", 648, 1, 73, 160, 159},
      {DimField::kAnnotChoice1, "AnnotChoice1", 649, 1, 74, 158, 157},
      {DimField::kAnnotValue1, "AnnotValue1", 656, 8, 69, 162, 161},
      {DimField::kAnnotValue2, "AnnotValue2", 664, 8, 70, 164, 163},
      {DimField::kAnnotValue3, "AnnotValue3", 672, 8, 71, 166, 165},
      {DimField::kAnnotChoice4, "AnnotChoice4", 680, 1, 72, 0, 0},
      {DimField::kAnnotChoice2, "AnnotChoice2", 681, 1, 75, 170, 169},
      {DimField::kAnnotChoice3, "AnnotChoice3", 682, 1, 76, 172, 171},
};

TEST(DimStyleRecordTest, EveryNamedFieldStandsOnItsRow) {
  // Rows are found by enumerator and not by position, so an enumerator out of step with the layout
  // shows up as a wrong name. The checks do not stop the loop, so one run reports every row that
  // differs.
  for (const Row& row : kRows) {
    const host::DimFieldLayout& layout = DimStyleRecord::Layout(row.field);
    EXPECT_STREQ(layout.name, row.name);
    EXPECT_EQ(layout.offset, row.offset) << row.name;
    EXPECT_EQ(layout.width, row.width) << row.name;
    EXPECT_EQ(layout.triplet, row.triplet) << row.name;
    EXPECT_EQ(layout.getMethod, row.getMethod) << row.name;
    EXPECT_EQ(layout.putMethod, row.putMethod) << row.name;
  }
}

TEST(DimStyleRecordTest, AssignAndCopyToKeepEveryByte) {
  DimStyleRecord source;
  // The pattern runs from 255 down to 5 and starts again after 251 bytes. It holds no 0, and since
  // the period is not a power of two, a block copied from a place 256 bytes off would not match
  // either.
  for (std::size_t i = 0; i < DimStyleRecord::kSize; ++i) source.data()[i] = static_cast<std::uint8_t>(255 - i % 251);
  DimStyleRecord assigned;
  assigned.Assign(source);
  EXPECT_EQ(std::memcmp(assigned.data(), source.data(), DimStyleRecord::kSize), 0);
  DimStyleRecord copied;
  // Byte 683 lies just past AnnotChoice3, the last named field. A copy made field by field would
  // leave the 1 here; a copy of the whole block brings the source's 74, since 683 % 251 is 181 and
  // 255 - 181 is 74.
  copied.data()[683] = 1;
  source.CopyTo(copied);
  EXPECT_EQ(copied.bytes(), source.bytes());
}

TEST(DimStyleRecordTest, UnitModeOneChoosesTheFirstOfEachPrecisionPair) {
  struct Case {
    int unitMode;
    DimField linear;
    DimField secondary;
    DimField angular;
  };
  // Only exactly 1 picks the first member. The rows with 0 and 7 show that an unset or unknown
  // unit mode falls to the second, the same as 2.
  const Case cases[] = {
      {1, DimField::kLinearPrecision1, DimField::kSecondaryPrecision1, DimField::kAngularPrecision1},
      {2, DimField::kLinearPrecision2, DimField::kSecondaryPrecision2, DimField::kAngularPrecision2},
      {0, DimField::kLinearPrecision2, DimField::kSecondaryPrecision2, DimField::kAngularPrecision2},
      {7, DimField::kLinearPrecision2, DimField::kSecondaryPrecision2, DimField::kAngularPrecision2},
  };
  for (const Case& each : cases) {
    DimStyleRecord record;
    // The unit mode has to be in the record first, because the three calls below take no argument
    // and decide by what is stored there.
    ASSERT_TRUE(record.SetNumber(DimField::kUnitMode, each.unitMode));
    EXPECT_EQ(record.LinearPrecisionField(), each.linear) << each.unitMode;
    EXPECT_EQ(record.SecondaryPrecisionField(), each.secondary) << each.unitMode;
    EXPECT_EQ(record.AngularPrecisionField(), each.angular) << each.unitMode;
  }
}

TEST(DimStyleRecordTest, TextsKeepTheirFirstCharactersAndTerminator) {
  DimStyleRecord record;
  // The field has room for nine UTF-16 units and the last is the terminator, so the ninth
  // character is dropped.
  record.SetText(DimField::kSecondaryText2, u"123456789");
  EXPECT_EQ(record.Text(DimField::kSecondaryText2), u"12345678");
  // The ninth unit starts at 74 + 16 = 90, which is where the terminator belongs.
  EXPECT_EQ(record.data()[74 + 16], 0);
  // AngularFormat starts at 74 + 18 = 92, directly after the text, so there are no spare bytes
  // between them.
  EXPECT_EQ(record.Number(DimField::kAngularFormat), 0) << "the next field keeps its value";
}

}  // namespace

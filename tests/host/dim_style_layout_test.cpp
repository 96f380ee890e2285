// The dimension parameter block: looking fields up by name and number,
// what each kind of field holds and refuses, a new style's values, and the
// block saved by field name and read back.
#include <gtest/gtest.h>

#include "host/styles/dim_style_layout.h"

namespace {

using host::DimFieldLayout;
using host::DimStyleBlock;

// The reference points into the host's own field table, not at a copy, so tests can compare its
// address with what the number lookups return.
const DimFieldLayout& Field(const char* name) {
  const DimFieldLayout* field = host::DimFieldNamed(name);
  EXPECT_NE(field, nullptr) << name;
  return *field;
}

TEST(DimStyleLayoutTest, NumbersReachTheirFields) {
  struct Case {
    int getMethod;
    int putMethod;
    const char* field;
  };
  // 18 reads the placement precision, which only 17 wrote before; 130/129
  // give the line choice its own pair instead of the line option's 128/127.
  const Case cases[] = {{8, 0, "UnitMode"},          {18, 17, "AngularPrecision"}, {128, 127, "LineOption4"},
                        {130, 129, "LineChoice1"},   {126, 125, "LineOption3"},    {52, 51, "TextValue1"},
                        {124, 123, "DrivenColor"},   {172, 171, "AnnotChoice3"}};
  for (const Case& each : cases) {
    // Addresses are compared, so the lookup by number and the lookup by name must reach the same
    // table entry; an equal copy would fail.
    EXPECT_EQ(host::DimFieldReadBy(each.getMethod), &Field(each.field)) << each.field;
    if (each.putMethod != 0) {
      EXPECT_EQ(host::DimFieldWrittenBy(each.putMethod), &Field(each.field)) << each.field;
    }
  }
  // Neither lookup may match these numbers. Zero matters most: a field without a reader keeps 0 as
  // its getMethod, as AnnotChoice4 does below, so a plain search for 0 would wrongly find such a
  // field.
  for (int unused : {0, 37, 38, 59, 155, 167, 173}) {
    EXPECT_EQ(host::DimFieldReadBy(unused), nullptr) << unused;
    EXPECT_EQ(host::DimFieldWrittenBy(unused), nullptr) << unused;
  }
  EXPECT_EQ(host::DimFieldWrittenBy(8), nullptr) << "the unit mode is never written to a dimension";
  EXPECT_EQ(Field("AnnotChoice4").getMethod, 0);
}

TEST(DimStyleLayoutTest, FieldsHoldOnlyWhatTheirKindTakes) {
  // One block serves all cases, so the accepted values build up in it and the byte checks at the
  // end see the last accepted ErrorColor.
  DimStyleBlock block{};
  struct Case {
    const char* field;
    double value;
    bool taken;
  };
  // The limits are tried from both sides: Terminator1 takes whole numbers up to 255 and refuses
  // 2.5 instead of rounding it, LineOption3 takes 1 but not 2, ErrorColor stops below 0x1000000,
  // and Gap7 takes a negative fraction.
  const Case cases[] = {{"Terminator1", 255, true}, {"Terminator1", 256, false}, {"Terminator1", -1, false},
                        {"Terminator1", 2.5, false}, {"LineOption3", 1, true},   {"LineOption3", 2, false},
                        {"ErrorColor", 0x123456, true}, {"ErrorColor", 0x1000000, false}, {"Gap7", -2.25, true}};
  for (const Case& each : cases) {
    const DimStyleBlock before = block;
    EXPECT_EQ(host::WriteDimNumber(block, Field(each.field), each.value), each.taken) << each.field << " " << each.value;
    if (each.taken) {
      EXPECT_EQ(host::ReadDimNumber(block, Field(each.field)), each.value) << each.field;
    } else {
      // The whole block is compared, so a refused write may not touch a neighbouring field either.
      EXPECT_EQ(block, before) << each.field << " " << each.value;
    }
  }
  EXPECT_FALSE(host::WriteDimNumber(block, Field("PrimaryText1"), 1));
  // Little-endian, at the table's offset.
  EXPECT_EQ(block[532], 0x56);
  // The refused 0x1000000 left 0x123456 in place, so its bytes lie low to high as 56, 34, 12 from
  // offset 532.
  EXPECT_EQ(block[533], 0x34);
  EXPECT_EQ(block[534], 0x12);
}

TEST(DimStyleLayoutTest, ALongerTextKeepsItsFirstCharactersAndTerminator) {
  DimStyleBlock block;
  // The filler is not zero, so the zero terminator checked below must have been written by
  // WriteDimText and cannot be left over from initialization.
  block.fill(0xEE);
  host::WriteDimText(block, Field("PrimaryText1"), u"ABCDEFGHIJK");
  EXPECT_EQ(host::ReadDimText(block, Field("PrimaryText1")), u"ABCDEFGH");
  // Eight characters of two bytes each fill offsets 14 to 29, which puts the two-byte terminator
  // at 30 and 31 and the next field at 32.
  EXPECT_EQ(block[14 + 16], 0);
  EXPECT_EQ(block[14 + 17], 0);
  EXPECT_EQ(block[32], 0xEE) << "the next field is untouched";
  host::WriteDimText(block, Field("TextName"), std::u16string(300, u'x'));
  EXPECT_EQ(host::ReadDimText(block, Field("TextName")).size(), 127u);
}

TEST(DimStyleLayoutTest, ANewStylesValues) {
  const DimStyleBlock block = host::NewDimStyleBlock();
  EXPECT_EQ(host::ReadDimNumber(block, Field("UnitMode")), 1);
  EXPECT_EQ(host::ReadDimNumber(block, Field("LinearFormat")), 1);
  EXPECT_EQ(host::ReadDimNumber(block, Field("AngularFormat")), 1);
  for (const char* precision : {"LinearPrecision1", "LinearPrecision2", "SecondaryPrecision1", "SecondaryPrecision2",
                                "AngularPrecision", "AngularPrecision1", "AngularPrecision2"}) {
    EXPECT_EQ(host::ReadDimNumber(block, Field(precision)), 3) << precision;
  }
  EXPECT_EQ(host::ReadDimNumber(block, Field("TextValue1")), 3.5);
  EXPECT_EQ(host::ReadDimNumber(block, Field("Terminator1")), 6);
  EXPECT_EQ(host::ReadDimNumber(block, Field("Terminator2")), 6);
  EXPECT_EQ(host::ReadDimNumber(block, Field("GeneralMode")), 1);
  EXPECT_EQ(host::ReadDimNumber(block, Field("DrivingColor")), 0);
  // A record lists only what differs from a new style, so an unchanged block saves as nothing.
  // Changing a default therefore changes what existing records mean for the fields they leave out.
  EXPECT_TRUE(host::SaveDimStyleBlock(block).empty());
}

TEST(DimStyleLayoutTest, SavedFieldsComeBackAndReservedBytesAsHex) {
  DimStyleBlock block = host::NewDimStyleBlock();
  host::WriteDimNumber(block, Field("TextValue1"), 5);
  host::WriteDimNumber(block, Field("ErrorColor"), 0x123456);
  host::WriteDimText(block, Field("PrimaryText2"), u"mm");
  block[0] = 0xAB;
  block[700] = 0x01;
  const nlohmann::json saved = host::SaveDimStyleBlock(block);
  // Three written fields, plus one entry each for the bytes changed at 0 and 700.
  EXPECT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved["TextValue1"], 5.0);
  EXPECT_EQ(saved["ErrorColor"], 0x123456);
  EXPECT_EQ(saved["PrimaryText2"], "mm");
  // The entry covers two bytes at two hex digits each: the changed 0xAB and the zero after it.
  EXPECT_EQ(saved["reserved@0"], "ab00");
  // The target starts as zeros, not as a new style, so equality shows that loading also fills in
  // defaults the record omits, such as Terminator1's 6.
  DimStyleBlock read{};
  std::string error;
  ASSERT_TRUE(host::LoadDimStyleBlock(saved, &read, &error)) << error;
  EXPECT_EQ(read, block);
}

TEST(DimStyleLayoutTest, ASavedRecordThatNoFieldTakesIsRefused) {
  // In order: an unknown name, a number out of range, a number for a text field, nine characters
  // for a field of eight, hex of the wrong length, digits that are not hex, and an array where an
  // object belongs. Loading refuses the overlong text, while WriteDimText shortens it.
  const nlohmann::json refused[] = {{{"NoSuchField", 1}},       {{"Terminator1", 300}},    {{"PrimaryText1", 7}},
                                    {{"PrimaryText1", "123456789"}}, {{"reserved@0", "abc"}}, {{"reserved@0", "zz00"}},
                                    nlohmann::json::array()};
  for (const nlohmann::json& saved : refused) {
    DimStyleBlock read = host::NewDimStyleBlock();
    // This byte makes the block differ from a new style, so a load that reset the block before
    // finding the error would be caught.
    read[1] = 9;
    const DimStyleBlock before = read;
    std::string error;
    EXPECT_FALSE(host::LoadDimStyleBlock(saved, &read, &error)) << saved.dump();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read, before);
  }
}

}  // namespace

// The size and scale page's tables: each printer paper code against the
// standard size it selects, and sizes and scales matched within a
// millionth of a millimetre.
#include "sheets/sheet_size_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetSizeTablesTest, TheTablesHaveTheirEntries) {
  EXPECT_EQ(StandardSizes().size(), 48u);
  EXPECT_EQ(StandardScales().size(), 44u);
  EXPECT_EQ(PaperSizes().size(), 41u);
}

TEST(SheetSizeTablesTest, EachPaperCodeSelectsItsStandardSize) {
  // -1: no standard size matches, the page keeps the entry it had.
  constexpr int kSelected[41] = {12, 12, 14, 15, 2,  6,  -1, 30, 28, 28, 26, 40, 38, 0,  46, -1, 14, 12, -1, 8, -1,
                                 -1, -1, 16, 18, 20, 44, 42, -1, -1, -1, -1, -1, -1, -1, -1, 10, -1, -1, -1, 0};
  for (int code = 1; code <= 41; ++code) {
    const SizeInDbu paper = PaperEntryInDbu(PaperSizes()[static_cast<std::size_t>(code) - 1]);
    EXPECT_EQ(FindStandardSize(paper.first, paper.second).value_or(-1), kSelected[code - 1]) << "paper code " << code;
  }
}

TEST(SheetSizeTablesTest, SizesMatchWithinAMillionthOfAMillimetre) {
  EXPECT_EQ(FindStandardSize(215.9, 279.4), 12);
  EXPECT_EQ(FindStandardSize(215.9000005, 279.4), 12);
  EXPECT_FALSE(FindStandardSize(215.90001, 279.4));
  EXPECT_EQ(FindStandardSize(210, 297), 28);
  // Integer millimetres of a letter sheet are no letter sheet.
  EXPECT_FALSE(FindStandardSize(215, 279));
}

TEST(SheetSizeTablesTest, ScalesMatchInTheirOwnUnits) {
  EXPECT_EQ(FindStandardScale(1, 50), 10);
  EXPECT_EQ(FindStandardScale(1, 1), 5);
  EXPECT_EQ(FindStandardScale(25.4, 25.4), 24);  // full scale, in inches
  EXPECT_EQ(FindStandardScale(0.25 * 25.4, 304.8), 37);  // 1/4 in to a foot
  EXPECT_FALSE(FindStandardScale(1, 3));
}

}  // namespace

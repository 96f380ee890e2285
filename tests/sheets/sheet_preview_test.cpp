// The border page's preview: the sheet fitted into its frame with its
// proportions kept and centred, the margins scaled onto it, and a margin
// kept within its side.
#include "sheets/sheet_preview.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kFrame{0, 0, 300, 200};
constexpr double kInch = 25.4;

TEST(SheetPreviewTest, APortraitLetterSheetFillsTheFramesHeightCentred) {
  const std::optional<RECT> sheet = FitSheetInFrame(kFrame, 8.5 * kInch, 11 * kInch);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->right - sheet->left, 154);
  EXPECT_EQ(sheet->bottom - sheet->top, 200);
  EXPECT_EQ(sheet->left, 73);
  EXPECT_EQ(kFrame.right - sheet->right, 73);
}

TEST(SheetPreviewTest, ASquareSheetStaysSquare) {
  const std::optional<RECT> sheet = FitSheetInFrame(kFrame, 100, 100);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(*sheet, (RECT{50, 0, 250, 200}));
}

TEST(SheetPreviewTest, ALandscapeSheetFillsTheFramesWidth) {
  const std::optional<RECT> sheet = FitSheetInFrame(RECT{0, 0, 300, 300}, 420, 297);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->right - sheet->left, 300);
  EXPECT_EQ(sheet->bottom - sheet->top, 212);
}

TEST(SheetPreviewTest, ASheetWithoutAreaHasNoPreview) {
  EXPECT_FALSE(FitSheetInFrame(kFrame, 0, 297));
  EXPECT_FALSE(FitSheetInFrame(kFrame, 210, 0));
  EXPECT_FALSE(FitSheetInFrame(kFrame, -210, 297));
}

TEST(SheetPreviewTest, MarginsAreScaledOntoThePreview) {
  const RECT sheet{73, 0, 227, 200};
  // A left margin as wide as the sheet puts its edge on the sheet's right edge.
  const RECT margins = PreviewMarginRect(sheet, 8.5, 11, SheetMargins{1.1, 8.5, 0, 0});
  EXPECT_EQ(margins.left, sheet.right);
  EXPECT_EQ(margins.top, 20);
  EXPECT_EQ(margins.right, sheet.right);
  EXPECT_EQ(margins.bottom, sheet.bottom);
}

TEST(SheetPreviewTest, AMarginIsKeptWithinItsSideLessTheOpposite) {
  const struct {
    const char* meaning;
    double value;
    double side;
    double opposite;
    double kept;
  } cases[] = {
      {"within the sheet", 10, 297, 0, 10},
      {"larger than the side", 300, 297, 0, 297},
      {"negative", -5, 297, 0, 0},
      {"crossing the opposite margin", 200, 297, 100, 197},
      {"opposite already fills the side", 5, 297, 400, 0},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ClampMargin(each.value, each.side, each.opposite), each.kept) << each.meaning;
  }
}

}  // namespace

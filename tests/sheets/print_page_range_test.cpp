// The world range a printed page shows: the printable area per axis by its
// own resolution, in millimetres, enlarged by the sheet's scale; nothing
// for a printer without resolution or area.
#include "sheets/print_page_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks PrintedPageRange, which turns a printer's area in dots, its resolution and the sheet's
// scale into a range that starts at 0, 0. One table holds printers that give a range, with the
// size expected; the other holds printers that give none.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RangeCase {
  const char* meaning;
  PrinterArea printer;
  SheetScalePair scale;
  double width;
  double height;
};

// A side is dots / dpi * 25.4, times the drawing value over the sheet value: 2480 / 300 * 25.4 =
// 209.973333, and 1:2 doubles it to 419.946666. In the last row 1e300 / 1e-300 is beyond a double,
// so the factor falls back to 1.
constexpr RangeCase kRanges[] = {
    {"4800 dots at 600 dpi are 8 inches", {4800, 6000, 600, 600}, {1, 1}, 203.2, 254.0},
    {"each axis by its own resolution, no average", {3000, 6000, 300, 600}, {1, 1}, 254.0, 254.0},
    {"a 1:2 sheet shows twice the drawing", {2480, 3508, 300, 300}, {1, 2}, 419.946666, 594.021333},
    {"a 2:1 sheet shows half", {1000, 1000, 100, 100}, {2, 1}, 127.0, 127.0},
    {"a zero sheet value prints at full scale", {1000, 1000, 100, 100}, {0, 2}, 254.0, 254.0},
    {"a negative drawing value prints at full scale", {1000, 1000, 100, 100}, {1, -2}, 254.0, 254.0},
    {"a scale that is not a number prints at full scale", {1000, 1000, 100, 100}, {kNaN, 1}, 254.0, 254.0},
    {"a scale that overflows prints at full scale", {1000, 1000, 100, 100}, {1e-300, 1e300}, 254.0, 254.0},
};

TEST(PrintPageRangeTest, PageRangesFollowTheAreaAndTheSheetScale) {
  for (const RangeCase& each : kRanges) {
    const std::optional<Range2d> range = PrintedPageRange(each.printer, each.scale);
    ASSERT_TRUE(range) << each.meaning;
    EXPECT_EQ(range->low.x, 0.0) << each.meaning;
    EXPECT_EQ(range->low.y, 0.0) << each.meaning;
    // The tolerance takes up the six decimals to which the table's sizes are cut.
    EXPECT_NEAR(range->high.x, each.width, 1e-5) << each.meaning;
    EXPECT_NEAR(range->high.y, each.height, 1e-5) << each.meaning;
  }
}

TEST(PrintPageRangeTest, APrinterWithoutResolutionOrAreaPrintsNothing) {
  // Each row spoils one value only, so every check has to work alone; the -3 shows that testing
  // for zero is not enough.
  constexpr PrinterArea kNoPage[] = {{4800, 6000, 0, 600}, {4800, 6000, 600, 0}, {4800, 6000, -3, 600},
                                     {0, 6000, 600, 600},  {4800, 0, 600, 600}};
  for (const PrinterArea& printer : kNoPage) {
    EXPECT_FALSE(PrintedPageRange(printer, {1, 1})) << printer.widthDots << " x " << printer.heightDots << " at "
                                                   << printer.dotsPerInchAcross << " x " << printer.dotsPerInchDown;
  }
}

}  // namespace

// Font objects over the built-in font (scale and weight) and text laid out in
// a rectangle.
#include <gtest/gtest.h>

#include "platform/win32/draw_text.h"
#include "platform/win32/font_objects.h"
#include "platform/win32/gdi.h"

namespace {

// Draws text into a white 60 by 40 memory bitmap and judges it by the red pixels left there: the
// box they span and how many there are. The fixture owns the DC and the bitmap, and its two scans
// match kRed exactly, so only text drawn in that colour counts as ink. Ink adds up over successive
// calls, so tests that draw again first fill the canvas white. Expected positions follow from the
// built-in cell of 6 by 8 pixels.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class TextCanvas : public ::testing::Test {
 protected:
  TextCanvas() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, 60, 40)) {
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, 60, 40};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc_, kRed);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~TextCanvas() override {
    // The bitmap has to leave the DC before it is deleted, because a selected object refuses
    // deletion.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The ink's bounding box, empty when nothing is drawn.
  RECT Ink() const {
    // Starts inside out so that the first red pixel sets all four sides. Without ink the result
    // stays {60, 40, 0, 0}, not zeros.
    RECT box{60, 40, 0, 0};
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        if (GetPixel(dc_, x, y) != kRed) continue;
        // Right and bottom are exclusive: a lone pixel at (3, 4) gives {3, 4, 4, 5}.
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
      }
    }
    return box;
  }
  int InkCount() const {
    int count = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) count += GetPixel(dc_, x, y) == kRed ? 1 : 0;
    }
    return count;
  }

  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_ = nullptr;
};

TEST_F(TextCanvas, AFontScalesTheCellsAndABoldOneThickensTheStrokes) {
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32(dc_, "ab", 2, &size));
  EXPECT_EQ(size, (SIZE{12, 8}));
  TextOut(dc_, 0, 0, "I", 1);
  const int normalInk = InkCount();

  // The height of 16 doubles the 8 pixel cell in both directions, so "ab" grows from 12 by 8 to 24
  // by 16, although both fonts ask for a width of 5.
  HFONT large = CreateFont(-16, 5, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans");
  HFONT bold = CreateFont(8, 5, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans");
  ASSERT_NE(large, nullptr);
  ASSERT_NE(bold, nullptr);
  HGDIOBJ systemFont = SelectObject(dc_, large);
  EXPECT_EQ(systemFont, GetStockObject(SYSTEM_FONT));
  ASSERT_TRUE(GetTextExtentPoint32(dc_, "ab", 2, &size));
  EXPECT_EQ(size, (SIZE{24, 16}));
  EXPECT_FALSE(DeleteObject(large));  // still selected

  // Selecting the bold font hands back the large one, which may then be deleted further down.
  EXPECT_EQ(SelectObject(dc_, bold), large);
  ASSERT_TRUE(GetTextExtentPoint32(dc_, "ab", 2, &size));
  EXPECT_EQ(size, (SIZE{12, 8}));
  const RECT all{0, 0, 60, 40};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TextOut(dc_, 0, 0, "I", 1);
  // Bold adds ink without widening the cell: the extent above is still 12 by 8.
  EXPECT_GT(InkCount(), normalInk);
  EXPECT_LE(Ink().right, 6);  // the bold stroke stays inside its cell

  SelectObject(dc_, systemFont);
  EXPECT_TRUE(DeleteObject(large));
  EXPECT_TRUE(DeleteObject(bold));
  EXPECT_EQ(CreateFont(100000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr), nullptr);
}

TEST_F(TextCanvas, AnEscapementTurnsTheRunAboutItsReferencePoint) {
  // "-" inks row 3 of its cell, columns 0 to 4.
  struct Case {
    int tenths;
    RECT ink;
  };
  // With the point at (20, 20), the dash's column c and row 3 land at (20 + c, 23) unturned. At
  // 900 they land at (23, 19 - c), so the ink runs from y 15 to 19.
  const Case cases[] = {
      {0, {20, 23, 25, 24}},     // along x, below the point
      {900, {23, 15, 24, 20}},   // up the view, the cell's top to the left
      {1800, {15, 16, 20, 17}},  // backwards, upside down
      {-900, {16, 20, 17, 25}},  // taken as 2700
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.tenths);
    const RECT all{0, 0, 60, 40};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT turned = CreateFont(8, 0, each.tenths, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr);
    HGDIOBJ previous = SelectObject(dc_, turned);
    TextOut(dc_, 20, 20, "-", 1);
    EXPECT_EQ(Ink(), each.ink);
    // The box covers five pixels, so a count of five shows that the turned dash has no gaps.
    EXPECT_EQ(InkCount(), 5);
    SelectObject(dc_, previous);
    DeleteObject(turned);
  }
}

TEST_F(TextCanvas, ASingleLineIsCentredVerticallyAndPlacedAcross) {
  struct Case {
    const char* name;
    UINT format;
    RECT ink;  // of "I": its stroke is the cell's columns 1 to 3, rows 0 to 6
  };
  // The box is 40 by 20 and the cell 6 by 8. Centring down starts the cell at 10 + (20 - 8) / 2 =
  // 16; right alignment starts it at 50 - 6 = 44, its stroke at 45; centring across starts it at
  // 10 + (40 - 6) / 2 = 27, its stroke at 28.
  const Case cases[] = {
      {"left top", DT_SINGLELINE, {11, 10, 14, 17}},
      {"left centred", DT_SINGLELINE | DT_VCENTER, {11, 16, 14, 23}},
      {"right bottom", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {45, 22, 48, 29}},
      {"centred across", DT_SINGLELINE | DT_CENTER, {28, 10, 31, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT all{0, 0, 60, 40};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT box{10, 10, 50, 30};
    // A length of -1 reads up to the terminator. The result is the line height, wherever the line
    // is placed.
    EXPECT_EQ(DrawText(dc_, "I", -1, &box, c.format), 8);
    EXPECT_EQ(Ink(), c.ink);
  }
}

TEST_F(TextCanvas, MeasuringSetsTheRectangleAndDrawsNothing) {
  RECT box{5, 6, 0, 0};
  EXPECT_EQ(DrawText(dc_, "abc\nde", -1, &box, DT_CALCRECT), 16);
  // The corner (5, 6) stays put; the longest line gives 5 + 3 * 6 = 23 and the two lines give 6 +
  // 2 * 8 = 22.
  EXPECT_EQ(box, (RECT{5, 6, 23, 22}));
  EXPECT_EQ(InkCount(), 0);
  RECT single{0, 0, 0, 0};
  EXPECT_EQ(DrawText(dc_, "abc\nde", 6, &single, DT_CALCRECT | DT_SINGLELINE), 8);
  // On a single line the line feed takes a cell like other characters: 6 * 6 = 36.
  EXPECT_EQ(single.right, 36);
  // A null text, DC or rectangle gives a height of 0.
  EXPECT_EQ(DrawText(dc_, nullptr, 2, &box, 0), 0);
  EXPECT_EQ(DrawText(nullptr, "a", 1, &box, 0), 0);
  EXPECT_EQ(DrawText(dc_, "a", 1, nullptr, 0), 0);
}

}  // namespace

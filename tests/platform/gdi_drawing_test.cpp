// Drawing into window rasters and memory bitmaps: raster operations that undo
// themselves, line end points, shapes, masked copies and the fixed font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/window.h"

namespace {

// Draws into a 40 by 30 window and into memory bitmaps, then reads single pixels or whole rasters
// back to compare them. The fixture gives each test a new window and holds its DC throughout.
// Raster operations are judged by snapshots taken before and after drawing, shapes and text by
// chosen pixels on either side of an edge. Tests that select a pen, brush or bitmap of their own
// keep the object it displaced, because theirs has to leave the DC before it can be deleted.
constexpr const char* kClass = "GdiTestWindow";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Copies the pixels, so that later drawing cannot change a snapshot held for comparison. Rows are
// taken as contiguous, width * height values from the start. The cast makes the product a size_t.
std::vector<DWORD> Pixels(HDC dc) {
  const platform::RasterView raster = platform::ReadRaster(dc);
  return std::vector<DWORD>(raster.pixels, raster.pixels + static_cast<std::size_t>(raster.width) * raster.height);
}

int CountColor(HDC dc, COLORREF color) {
  int count = 0;
  // Compares whole stored values, so the unused top byte of a pixel must be zero, as it is in an
  // RGB colour.
  for (DWORD pixel : Pixels(dc)) count += pixel == color ? 1 : 0;
  return count;
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = kClass;
    // The class is registered anew for each test, which works because TearDown unregisters the
    // same name.
    RegisterClass(&windowClass);
    window_ = CreateWindowEx(0, kClass, "", 0, 0, 0, 40, 30, nullptr, 0, nullptr, nullptr);
    dc_ = GetDC(window_);
  }
  void TearDown() override {
    // Undone in reverse order: the DC belongs to the window, and the class can only go once its
    // window is gone.
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
    UnregisterClass(kClass, nullptr);
  }
  // A few colours so that raster operations have something to work on.
  void Paint() {
    for (int y = 0; y < 30; ++y) {
      // The first two channels stay within a byte: at most 39 * 6 = 234 and 29 * 8 = 232. The
      // product needs the remainder.
      for (int x = 0; x < 40; ++x) SetPixel(dc_, x, y, RGB(x * 6, y * 8, (x * y) % 256));
    }
  }

  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

TEST_F(GdiTest, WindowRasterHasTheClientSizeStartsWhiteAndOutlivesItsDc) {
  const platform::RasterView raster = platform::ReadRaster(dc_);
  EXPECT_EQ(raster.width, 40);
  EXPECT_EQ(raster.height, 30);
  EXPECT_EQ(CountColor(dc_, kWhite), 40 * 30);
  SetPixel(dc_, 3, 4, kRed);
  // The raster belongs to the window, so a second DC sees what the first one drew.
  HDC second = GetDC(window_);
  EXPECT_EQ(GetPixel(second, 3, 4), kRed);
  // Columns run from 0 to 39; reading column 40 gives CLR_INVALID instead of a colour.
  EXPECT_EQ(GetPixel(second, 40, 4), CLR_INVALID);
  ReleaseDC(window_, second);
  MoveWindow(window_, 0, 0, 20, 10, FALSE);
  HDC resized = GetDC(window_);
  EXPECT_EQ(platform::ReadRaster(resized).width, 20);
  // (3, 4) lies inside the new size too, yet it is white again: resizing starts a new raster
  // instead of keeping the old pixels.
  EXPECT_EQ(GetPixel(resized, 3, 4), kWhite);
  ReleaseDC(window_, resized);
}

TEST_F(GdiTest, SelfInvertingOperationsDrawnTwiceLeaveTheRasterAsItWas) {
  struct Case {
    const char* name;
    int operation;
    int width;
  };
  // These operations are their own inverse. With xor, 0x00FFFF ^ 0xFF00FF = 0xFFFF00, and a second
  // xor with the pen gives 0x00FFFF back. The wide pens also cover joints where segments overlap,
  // so both passes must touch the same pixels equally often.
  for (const Case& test : {Case{"not", R2_NOT, 1}, Case{"xor", R2_XORPEN, 1}, Case{"notxor", R2_NOTXORPEN, 1},
                           Case{"wide xor", R2_XORPEN, 5}, Case{"wide not", R2_NOT, 3}}) {
    SCOPED_TRACE(test.name);
    Paint();
    const std::vector<DWORD> before = Pixels(dc_);
    HPEN pen = CreatePen(PS_SOLID, test.width, kRed);
    HGDIOBJ old = SelectObject(dc_, pen);
    SetROP2(dc_, test.operation);
    const POINT stroke[] = {{2, 2}, {30, 5}, {12, 25}, {38, 28}};
    Polyline(dc_, stroke, 4);
    // Without this check a Polyline that draws nothing would pass the comparison below.
    EXPECT_NE(Pixels(dc_), before);
    Polyline(dc_, stroke, 4);
    EXPECT_EQ(Pixels(dc_), before);
    // The DC goes back to its usual mode and pen, both for the next Paint and so that the pen can
    // be deleted.
    SetROP2(dc_, R2_COPYPEN);
    SelectObject(dc_, old);
    EXPECT_TRUE(DeleteObject(pen));
  }
}

TEST_F(GdiTest, StrokeDrawnSegmentBySegmentIsErasedByOnePolyline) {
  Paint();
  const std::vector<DWORD> before = Pixels(dc_);
  SetROP2(dc_, R2_NOT);
  const POINT points[] = {{1, 1}, {9, 3}, {9, 20}, {30, 12}, {2, 28}};
  MoveToEx(dc_, points[0].x, points[0].y, nullptr);
  // LineTo leaves out its end point and the next segment starts there, so a joint is not inverted
  // twice by its two segments. Polyline has to treat joints and the last point alike, or single
  // inverted pixels would remain.
  for (int i = 1; i < 5; ++i) LineTo(dc_, points[i].x, points[i].y);
  Polyline(dc_, points, 5);
  EXPECT_EQ(Pixels(dc_), before);
}

TEST_F(GdiTest, LineToStopsBeforeItsEndPointAndMovesTheCurrentPosition) {
  MoveToEx(dc_, 0, 0, nullptr);
  LineTo(dc_, 5, 0);
  EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 4, 0), RGB(0, 0, 0));
  // Five pixels are drawn, x 0 to 4, though the current position becomes (5, 0), as the next
  // MoveToEx reports.
  EXPECT_EQ(GetPixel(dc_, 5, 0), kWhite);
  POINT previous;
  MoveToEx(dc_, 7, 7, &previous);
  EXPECT_EQ(previous, (POINT{5, 0}));
}

TEST_F(GdiTest, BinaryOperationsFollowTheirTruthTables) {
  struct Case {
    int operation;
    COLORREF expected;  // pen 0x00FF00FF over destination 0x0000FFFF
  };
  // Byte by byte the pen is FF, 00, FF and the target 00, FF, FF, which covers pen only, target
  // only and both. Xor gives FF, FF, 00 and and gives 00, 00, FF. The top byte must stay zero even
  // where the operation negates.
  constexpr COLORREF kPen = 0x00FF00FF;
  constexpr COLORREF kTarget = 0x0000FFFF;
  for (const Case& test : {Case{R2_BLACK, 0}, Case{R2_WHITE, 0xFFFFFF}, Case{R2_COPYPEN, kPen},
                           Case{R2_NOTCOPYPEN, 0x0000FF00}, Case{R2_NOT, 0x00FF0000}, Case{R2_XORPEN, 0x00FFFF00},
                           Case{R2_NOTXORPEN, 0x000000FF}, Case{R2_MASKPEN, 0x000000FF},
                           Case{R2_MERGEPEN, 0x00FFFFFF}, Case{R2_NOP, kTarget}}) {
    SCOPED_TRACE(test.operation);
    SetPixel(dc_, 1, 1, kTarget);
    HPEN pen = CreatePen(PS_SOLID, 1, kPen);
    HGDIOBJ old = SelectObject(dc_, pen);
    SetROP2(dc_, test.operation);
    MoveToEx(dc_, 1, 1, nullptr);
    // The end point is left out, so this paints the single pixel (1, 1).
    LineTo(dc_, 2, 1);
    EXPECT_EQ(GetPixel(dc_, 1, 1), test.expected);
    SetROP2(dc_, R2_COPYPEN);
    SelectObject(dc_, old);
    DeleteObject(pen);
  }
  // The modes run from 1 to 16. A value just past them returns 0 and leaves the mode in force
  // unchanged.
  EXPECT_EQ(SetROP2(dc_, 17), 0);
  EXPECT_EQ(GetROP2(dc_), R2_COPYPEN);
}

TEST_F(GdiTest, MaskedCopyPutsASpriteOverTheBackground) {
  // The classic transparent copy: AND with a mask (white outside the sprite),
  // then XOR with the sprite (black outside it).
  HDC mask = CreateCompatibleDC(dc_);
  HDC sprite = CreateCompatibleDC(dc_);
  HBITMAP maskBits = CreateCompatibleBitmap(dc_, 4, 4);
  HBITMAP spriteBits = CreateCompatibleBitmap(dc_, 4, 4);
  HGDIOBJ oldMask = SelectObject(mask, maskBits);
  HGDIOBJ oldSprite = SelectObject(sprite, spriteBits);
  RECT all{0, 0, 4, 4};
  RECT centre{1, 1, 3, 3};
  HBRUSH white = CreateSolidBrush(kWhite);
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(mask, &all, white);
  FillRect(mask, &centre, GetStockObject(BLACK_BRUSH));
  // Only the centre is filled; the test relies on a new bitmap being black everywhere else, which
  // the plain copy below confirms at (10, 10).
  FillRect(sprite, &centre, blue);
  FillRect(dc_, &all, CreateSolidBrush(kRed) /* released with the table at exit */);
  // Outside the sprite, red and white stays red, and xor with black keeps it. In the centre, red
  // and black gives 0, and xor with blue then gives pure blue. Without the and first, the centre
  // would mix red with blue.
  EXPECT_TRUE(BitBlt(dc_, 0, 0, 4, 4, mask, 0, 0, SRCAND));
  EXPECT_TRUE(BitBlt(dc_, 0, 0, 4, 4, sprite, 0, 0, SRCINVERT));
  EXPECT_EQ(GetPixel(dc_, 0, 0), kRed);
  EXPECT_EQ(GetPixel(dc_, 1, 1), kBlue);
  EXPECT_EQ(GetPixel(dc_, 2, 2), kBlue);
  EXPECT_EQ(GetPixel(dc_, 3, 3), kRed);
  EXPECT_TRUE(BitBlt(dc_, 10, 10, 4, 4, sprite, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dc_, 10, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 11, 11), kBlue);
  // An or with the mask turns the sprite's black surroundings white and leaves the blue centre,
  // where the mask is black.
  EXPECT_TRUE(BitBlt(dc_, 10, 10, 4, 4, mask, 0, 0, SRCPAINT));
  EXPECT_EQ(GetPixel(dc_, 10, 10), kWhite);
  EXPECT_EQ(GetPixel(dc_, 11, 11), kBlue);
  // SRCCOPY reads a source and fails without one; WHITENESS reads none, so a null source is
  // accepted.
  EXPECT_FALSE(BitBlt(dc_, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc_, 0, 0, 2, 2, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(GetPixel(dc_, 1, 1), kWhite);

  EXPECT_FALSE(DeleteObject(maskBits)) << "still selected";
  SelectObject(mask, oldMask);
  SelectObject(sprite, oldSprite);
  EXPECT_TRUE(DeleteObject(maskBits));
  EXPECT_TRUE(DeleteObject(spriteBits));
  // Stock objects are shared and cannot be deleted.
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  DeleteObject(white);
  DeleteObject(blue);
  DeleteDC(mask);
  DeleteDC(sprite);
}

TEST_F(GdiTest, RectangleAndEllipseOutlineWithThePenAndFillWithTheBrush) {
  HBRUSH blue = CreateSolidBrush(kBlue);
  HGDIOBJ old = SelectObject(dc_, blue);
  Rectangle(dc_, 2, 2, 8, 6);
  EXPECT_EQ(GetPixel(dc_, 2, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 7, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 4, 3), kBlue);
  EXPECT_EQ(GetPixel(dc_, 8, 6), kWhite) << "right and bottom are outside";
  // The rectangle covers 6 by 4 pixels. A one pixel outline on each side leaves 4 by 2 for the
  // brush.
  EXPECT_EQ(CountColor(dc_, kBlue), 4 * 2);

  // With the null brush only the outline is drawn, so the middle of the ellipse stays white.
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  Ellipse(dc_, 10, 10, 30, 30);
  EXPECT_EQ(GetPixel(dc_, 20, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 10, 20), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 20), kWhite);
  EXPECT_EQ(GetPixel(dc_, 11, 11), kWhite) << "the corner lies outside the circle";
  SelectObject(dc_, old);
  DeleteObject(blue);
}

TEST_F(GdiTest, TextUsesFixedCellsInTheTextColour) {
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32(dc_, "Hi!", 3, &extent));
  // Three cells of 6 by 8, whatever the characters: 3 * 6 = 18.
  EXPECT_EQ(extent, (SIZE{18, 8}));
  SetTextColor(dc_, kRed);
  SetBkColor(dc_, kBlue);
  ASSERT_TRUE(TextOut(dc_, 0, 0, "I", 1));
  EXPECT_EQ(GetPixel(dc_, 2, 0), kRed) << "the stem of the I";
  EXPECT_EQ(GetPixel(dc_, 0, 3), kBlue) << "an opaque background";
  // (5, 7) is the last pixel of the cell and (6, 0) the first one beyond it, so the opaque
  // background fills exactly one cell.
  EXPECT_EQ(GetPixel(dc_, 5, 7), kBlue);
  EXPECT_EQ(GetPixel(dc_, 6, 0), kWhite) << "outside the cell";
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 10, 0, "-", 1);
  EXPECT_EQ(GetPixel(dc_, 10, 3), kRed);
  // In transparent mode the rest of the cell keeps what was there before.
  EXPECT_EQ(GetPixel(dc_, 10, 0), kWhite);
}

TEST_F(GdiTest, TextIsUtf8WithOneCellACharacter) {
  struct Case {
    const char* name;
    const char* text;
    int cells;
  };
  // Whole characters take one cell however many bytes they have: the first text is 4 bytes and 3
  // cells. Bytes that form no complete character take a cell each, so "a" with two bytes of a
  // three byte sequence makes 3.
  const Case cases[] = {
      {"degree sign", "30\xC2\xB0", 3},
      {"a character without a glyph", "\xE2\x82\xAC", 1},
      {"a stray continuation byte", "a\x80", 2},
      {"a sequence cut short", "a\xE2\x82", 3},
  };
  for (const Case& c : cases) {
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32(dc_, c.text, static_cast<int>(std::strlen(c.text)), &extent)) << c.name;
    EXPECT_EQ(extent.cx, c.cells * 6) << c.name;
  }
  SetTextColor(dc_, kRed);
  SetBkMode(dc_, TRANSPARENT);
  // The length counts bytes, not characters: 2 bytes here for one degree sign.
  ASSERT_TRUE(TextOut(dc_, 0, 10, "\xC2\xB0", 2));
  EXPECT_EQ(GetPixel(dc_, 1, 10), kRed) << "the top of the degree ring";
  EXPECT_EQ(GetPixel(dc_, 2, 11), kWhite) << "its hole";
  EXPECT_EQ(GetPixel(dc_, 2, 16), kWhite) << "nothing low in the cell, unlike '?'";
  EXPECT_EQ(GetPixel(dc_, 7, 10), kWhite) << "one cell only";
}

// Every primitive a repaint uses changes pixels inside the clip only, the
// same ones it would change without it; a null region takes the clip away.
TEST_F(GdiTest, DrawingUnderAClipChangesOnlyThePixelsInsideIt) {
  HDC source = CreateCompatibleDC(dc_);
  HBITMAP bitmap = CreateCompatibleBitmap(source, 40, 30);
  HGDIOBJ first = SelectObject(source, bitmap);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT all{0, 0, 40, 30};
  FillRect(source, &all, red);
  struct Case {
    const char* name;
    void (*draw)(HDC dc, HDC source);
  };
  const Case cases[] = {
      {"wide line", [](HDC dc, HDC) {
         // The pen is made and put back inside the case, so the DC is left as it was for the draws
         // that follow.
         HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
         HGDIOBJ previous = SelectObject(dc, pen);
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 39, 29);
         SelectObject(dc, previous);
         DeleteObject(pen);
       }},
      {"fill", [](HDC dc, HDC) {
         HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
         const RECT box{2, 2, 38, 28};
         FillRect(dc, &box, brush);
         DeleteObject(brush);
       }},
      {"ellipse", [](HDC dc, HDC) { Ellipse(dc, 1, 1, 39, 29); }},
      {"text", [](HDC dc, HDC) { TextOut(dc, 0, 10, "clipped", 7); }},
      {"copy", [](HDC dc, HDC from) { BitBlt(dc, 0, 0, 40, 30, from, 0, 0, SRCCOPY); }},
  };
  const RECT clip{10, 8, 25, 20};
  for (const Case& each : cases) {
    const RECT white{0, 0, 40, 30};
    HBRUSH background = CreateSolidBrush(kWhite);
    FillRect(dc_, &white, background);
    each.draw(dc_, source);
    // This picture drawn without a clip is the reference for both comparisons below.
    const std::vector<DWORD> unclipped = Pixels(dc_);
    // The background has to be restored before the clip is set, since the fill itself would be
    // clipped as well.
    FillRect(dc_, &white, background);
    EXPECT_EQ(IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom), SIMPLEREGION) << each.name;
    each.draw(dc_, source);
    const std::vector<DWORD> clipped = Pixels(dc_);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const std::size_t at = static_cast<std::size_t>(y) * 40 + x;
        // Pixels inside must match the reference, and those outside must still be white. The
        // clip's right and bottom are exclusive, so x 24 is inside and x 25 is not.
        ASSERT_EQ(clipped[at], inside ? unclipped[at] : (kWhite & 0xFFFFFF)) << each.name << " at " << x << "," << y;
      }
    }
    // IntersectClipRect can only narrow the clip, so it must be removed before the next case fills
    // the whole canvas.
    EXPECT_EQ(SelectClipRgn(dc_, nullptr), SIMPLEREGION) << each.name;
    // Drawn over the clipped picture without a fill in between: the missing parts must appear and
    // the rest must not change.
    each.draw(dc_, source);
    EXPECT_EQ(Pixels(dc_), unclipped) << each.name;
    DeleteObject(background);
  }
  // A rectangle from x 5 to 5 is empty, which leaves nothing to draw into until the clip is
  // removed again.
  EXPECT_EQ(IntersectClipRect(dc_, 5, 5, 5, 9), NULLREGION);
  SelectClipRgn(dc_, nullptr);
  SelectObject(source, first);
  DeleteObject(bitmap);
  DeleteObject(red);
  DeleteDC(source);
}

TEST_F(GdiTest, HandlesThisSubsetDidNotMakeAreRefused) {
  EXPECT_EQ(GetDC(nullptr), nullptr);
  EXPECT_EQ(SelectObject(dc_, nullptr), nullptr);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  // A width of 0 gives no usable bitmap, so there is nothing to select.
  EXPECT_EQ(SelectObject(dc_, CreateCompatibleBitmap(dc_, 0, 5)), nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc_, 2, 2);
  EXPECT_EQ(SelectObject(dc_, bitmap), nullptr) << "a window DC keeps its window's raster";
  DeleteObject(bitmap);
}

// Drawing remembers the last DC and pen it found: once deleted, neither may
// be taken for live again.
TEST_F(GdiTest, ADeletedDcOrPenIsRefusedAfterItWasLastUsed) {
  HDC memory = CreateCompatibleDC(dc_);
  ASSERT_NE(memory, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ old = SelectObject(memory, pen);
  ASSERT_NE(old, nullptr);
  // Makes this DC and this pen the last ones used, the state in which a remembered handle could
  // outlive its object.
  EXPECT_TRUE(LineTo(memory, 3, 3));
  // The pen has to leave the DC first; only then does the deletion below succeed.
  EXPECT_EQ(SelectObject(memory, old), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // A second deletion fails, and selecting the dead pen into another DC is refused too.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(dc_, pen), nullptr);
  EXPECT_TRUE(DeleteDC(memory));
  // The same DC drew successfully just before, so this fails only if DeleteDC also ends what
  // drawing remembered.
  EXPECT_FALSE(LineTo(memory, 5, 5));
  EXPECT_FALSE(DeleteDC(memory));
}

}  // namespace

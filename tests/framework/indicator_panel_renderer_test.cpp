// The glyph renderer on the view's raster: a monochrome glyph in its
// foreground and background colours or letting the view show through, a
// colour bitmap with its transparent colour, one drawing on the window at a
// time, and erase putting back what the drawing covered.
#include "platform/win32/gdi_bitmaps.h"
#include "tests/framework/indicator_panel_fixture.h"

namespace {

// Draws small bitmaps with known pixels through SkGlyphRenderer and checks single pixels of the
// view, then that Erase brings the view back. A renderer is given its bitmap first, then its
// colours or transparent colour, and Draw uses what is set at that moment. It remembers one
// drawing with the background it covered, so a later Draw, here or on another window, first takes
// the earlier one off. The tests use local renderers, not the fixture's.
constexpr COLORREF kInk = RGB(10, 20, 30);
constexpr COLORREF kPaper = RGB(250, 240, 230);
constexpr COLORREF kKey = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(255, 0, 0);

// 4 x 2, rows rounded up to 16 bits: "#..#" over ".##." (# = a 0 bit).
constexpr std::uint8_t kPattern[] = {0x60, 0x00, 0x90, 0x00};
// The expected picture of kPattern, used by ExpectPattern; the two must be changed together.
constexpr const char* kStrokes[2] = {"#..#", ".##."};

class GlyphRendererTest : public IndicatorPanelTest {
 protected:
  // Makes a new bitmap on each call, so no two renderers share a handle.
  static HBITMAP Glyph() { return CreateBitmap(4, 2, 1, 1, kPattern); }

  // A 3 x 1 colour bitmap: red, the key colour, red.
  HBITMAP Picture() const {
    HDC windowDc = GetDC(window_);
    // Made from the window's DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, 3, 1);
    HDC dc = CreateCompatibleDC(windowDc);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, kRed);
    SetPixel(dc, 1, 0, kKey);
    SetPixel(dc, 2, 0, kRed);
    // Taken out of this DC before it is returned, as a bitmap can be selected into only one DC at
    // a time.
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(window_, windowDc);
    return bitmap;
  }

  // Each pixel of the 4 x 2 glyph at (left, top): strokes in `stroke`, the
  // rest in `space`; kNone for the view's own pixel.
  static constexpr COLORREF kNone = 0xFFFFFFFF;
  void ExpectPattern(LONG left, LONG top, COLORREF stroke, COLORREF space) const {
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        COLORREF expected = kStrokes[y][x] == '#' ? stroke : space;
        if (expected == kNone) expected = Background(left + x, top + y);
        EXPECT_EQ(Pixel(left + x, top + y), expected) << x << "," << y;
      }
    }
  }
};

TEST_F(GlyphRendererTest, MonochromeGlyphTakesItsColoursOrLetsTheViewShow) {
  struct Case {
    const char* name;
    int backgroundMode;
    int foregroundMode;
    COLORREF stroke;
    COLORREF space;
  };
  // Mode 1 paints that part in its colour and mode 0 leaves the view there, separately for strokes
  // and spaces.
  const Case cases[] = {
      {"both colours", 1, 1, kInk, kPaper},
      {"no background: the view shows between the strokes", 0, 1, kInk, kNone},
      {"no foreground: the view shows through the strokes", 1, 0, kNone, kPaper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<DWORD> before = Snapshot();
    // A new renderer for each case, so no mode is carried over from the one before.
    SkGlyphRenderer renderer;
    renderer.SetBitmap(Glyph());
    renderer.SetBackgroundColor(c.backgroundMode, kPaper);
    renderer.SetForegroundColor(c.foregroundMode, kInk);
    ASSERT_EQ(renderer.Draw(10, 20, window_, TRUE), S_OK);
    ExpectPattern(10, 20, c.stroke, c.space);
    EXPECT_EQ(renderer.Erase(), S_OK);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(GlyphRendererTest, WithoutACornerTheBitmapIsCentredOnThePoint) {
  SkGlyphRenderer renderer;
  renderer.SetBitmap(Glyph());
  renderer.SetBackgroundColor(1, kPaper);
  ASSERT_EQ(renderer.Draw(30, 30, window_, FALSE), S_OK);
  // Half the 4 x 2 size is taken off the point: 30 - 2 = 28 and 30 - 1 = 29. With no foreground
  // colour set, the strokes come out black.
  ExpectPattern(28, 29, RGB(0, 0, 0), kPaper);
  renderer.Erase();
}

TEST_F(GlyphRendererTest, TheTransparentColourOfAColourBitmapLetsTheViewShow) {
  SkGlyphRenderer renderer;
  renderer.SetBitmap(Picture());
  ASSERT_EQ(renderer.Draw(40, 10, window_, TRUE), S_OK);
  // Until a transparent colour is set, the key colour is drawn like the others.
  EXPECT_EQ(Pixel(41, 10), kKey);
  renderer.SetTransparentColor(TRUE, kKey);
  ASSERT_EQ(renderer.Draw(40, 10, window_, TRUE), S_OK);
  EXPECT_EQ(Pixel(40, 10), kRed);
  // The same place held the key colour a moment ago; the view shows here only because the earlier
  // drawing was taken off first.
  EXPECT_EQ(Pixel(41, 10), Background(41, 10));
  EXPECT_EQ(Pixel(42, 10), kRed);
  // A new transparent colour takes a new mask.
  renderer.SetTransparentColor(TRUE, kRed);
  ASSERT_EQ(renderer.Draw(40, 10, window_, TRUE), S_OK);
  EXPECT_EQ(Pixel(40, 10), Background(40, 10));
  // The key colour is opaque again; a mask kept from the draw before would still let the view
  // through here.
  EXPECT_EQ(Pixel(41, 10), kKey);
  renderer.Erase();
}

TEST_F(GlyphRendererTest, DrawingTwiceLeavesOnlyTheSecondDrawing) {
  const std::vector<DWORD> before = Snapshot();
  SkGlyphRenderer renderer;
  renderer.SetBitmap(Glyph());
  renderer.SetBackgroundColor(1, kPaper);
  renderer.SetForegroundColor(1, kInk);
  ASSERT_EQ(renderer.Draw(10, 20, window_, TRUE), S_OK);
  // Overlapping the first: what it covered must not be saved as the view.
  ASSERT_EQ(renderer.Draw(12, 21, window_, TRUE), S_OK);
  ExpectPattern(12, 21, kInk, kPaper);
  // Covered by the first drawing alone, once by a stroke and once by a space, so both must be the
  // view again.
  EXPECT_EQ(Pixel(10, 20), Background(10, 20));
  EXPECT_EQ(Pixel(11, 20), Background(11, 20));
  renderer.Erase();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(GlyphRendererTest, WithBothModesOffItOnlyErases) {
  const std::vector<DWORD> before = Snapshot();
  SkGlyphRenderer renderer;
  renderer.SetBitmap(Glyph());
  ASSERT_EQ(renderer.Draw(10, 20, window_, TRUE), S_OK);
  renderer.SetBackgroundColor(0, 0);
  renderer.SetForegroundColor(0, 0);
  // Draw succeeds without drawing at (50, 50), but the picture at (10, 20) is gone and no
  // background is kept.
  EXPECT_EQ(renderer.Draw(50, 50, window_, TRUE), S_OK);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(renderer.hasSavedBackground());
}

TEST_F(GlyphRendererTest, DrawingIntoAnotherWindowTakesItOffTheFirst) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = "GlyphRendererWindow";
  RegisterClass(&windowClass);
  HWND other = CreateWindowEx(0, windowClass.lpszClassName, "", 0, 0, 0, 20, 20, nullptr, 0, nullptr, nullptr);
  const std::vector<DWORD> before = Snapshot();
  {
    // Lives in an inner block so that it is destroyed before the window it last drew on.
    SkGlyphRenderer renderer;
    renderer.SetBitmap(Glyph());
    renderer.SetBackgroundColor(1, kPaper);
    renderer.SetForegroundColor(1, kInk);
    ASSERT_EQ(renderer.Draw(10, 10, window_, TRUE), S_OK);
    ASSERT_EQ(renderer.Draw(1, 1, other, TRUE), S_OK);
    EXPECT_EQ(renderer.window(), other);
    // The first window is whole again as soon as the second Draw returns, without a call to Erase.
    EXPECT_EQ(Snapshot(), before);
    HDC dc = GetDC(other);
    // The glyph's top row starts with a stroke at (1, 1), followed by a space at (2, 1).
    EXPECT_EQ(GetPixel(dc, 1, 1), kInk);
    EXPECT_EQ(GetPixel(dc, 2, 1), kPaper);
    ReleaseDC(other, dc);
    renderer.Erase();
    dc = GetDC(other);
    // White is what this window held before the glyph was drawn.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    ReleaseDC(other, dc);
  }
  DestroyWindow(other);
  UnregisterClass(windowClass.lpszClassName, nullptr);
}

TEST_F(GlyphRendererTest, SizesAndFailures) {
  SkGlyphRenderer renderer;
  LONG height = 0;
  LONG width = 0;
  EXPECT_EQ(renderer.Draw(0, 0, window_, TRUE), E_FAIL);  // no bitmap
  EXPECT_EQ(renderer.Erase(), S_OK);                      // nothing to put back
  renderer.SetBitmap(Glyph());
  // Height comes before width in the arguments; the 4 x 2 glyph tells the two apart.
  ASSERT_EQ(renderer.GetBitmapSize(&height, &width), S_OK);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(width, 4);
  SkGlyphRenderer unwindowed;
  unwindowed.SetBitmap(Glyph());
  // This renderer has a bitmap, so the failure comes from the null window alone.
  EXPECT_EQ(unwindowed.Draw(0, 0, nullptr, TRUE), E_FAIL);
}

}  // namespace

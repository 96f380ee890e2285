// The indicator panel on the view's raster: the glyphs of the inferred
// relationships really drawn right of the cursor in the Handle colour with
// the view showing between the strokes, the pinpoint coordinate texts below
// them, the panel kept inside the view, and erase putting back every pixel.
#include <string>

#include "host/control/field_units.h"
#include "host/log/log.h"
#include "host/units/format.h"
#include "host/units/unit_table.h"
#include "platform/trace.h"
#include "platform/win32/draw_text.h"
#include "platform/win32/scroll_bars.h"
#include "tests/framework/indicator_panel_fixture.h"

namespace {

// Runs DrawIndicatorPanel on a view whose pixels are known beforehand and compares the raster
// afterwards with what the panel should have left there. A typical test places the cursor, shows
// one or two fake relationships and reads the pixels back. Expected positions follow from the
// cursor: at (50, 40) the first glyph stands at (77, 40), a second at (92, 40), and texts below a
// glyph start at y = 55. The drawings go through the fixture's one renderer_, so the tests erase
// between two visible panels.
class IndicatorPanelDrawing : public IndicatorPanelTest {
 protected:
  // The request keeps the address of the caller's reading, not a copy, so pinpoint must live until
  // this returns. The window drawn on comes back in panelWindow_, which stays null while nothing
  // has been drawn.
  HRESULT Show(IZInferredRelation* first, IZInferredRelation* second, RECT* block = nullptr,
               const PinpointReading* pinpoint = nullptr, Point2d lastPoint = {0.0, 0.0}) {
    IndicatorPanelRequest request = Request(first, second);
    request.pinpoint = pinpoint;
    request.lastPoint = lastPoint;
    return DrawIndicatorPanel(request, renderer_, &panelWindow_, block);
  }

  // The text's ink in the colour with its cell's top-left at (left, top),
  // the view's own pixels around it, over the text's whole extent.
  void ExpectTextAt(const std::string& text, HFONT font, COLORREF color, LONG left, LONG top) const {
    // The expected strokes come from a second rendering of the same text in the same font, off
    // screen, so no stored picture is needed.
    HDC reference = CreateCompatibleDC(nullptr);
    HGDIOBJ previousFont = SelectObject(reference, font);
    SIZE size;
    GetTextExtentPoint32(reference, text.data(), static_cast<int>(text.size()), &size);
    HBITMAP bitmap = CreateCompatibleBitmap(reference, size.cx, size.cy);
    HGDIOBJ previousBitmap = SelectObject(reference, bitmap);
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(reference, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(reference, RGB(0, 0, 0));
    TextOut(reference, 0, 0, text.data(), static_cast<int>(text.size()));
    // One copy of the raster serves the whole loop. The text's cell has to lie inside the view, as
    // the index into the copy is not range-checked.
    const std::vector<DWORD> pixels = Snapshot();
    int wrong = 0;
    int ink = 0;
    for (int y = 0; y < size.cy; ++y) {
      for (int x = 0; x < size.cx; ++x) {
        const bool stroke = GetPixel(reference, x, y) == RGB(0, 0, 0);
        ink += stroke ? 1 : 0;
        // A space must show the check pattern of that very place, so a text drawn with a filled
        // box behind it fails.
        const COLORREF expected = stroke ? color : Background(left + x, top + y);
        wrong += pixels[static_cast<std::size_t>(top + y) * kWidth + left + x] == expected ? 0 : 1;
      }
    }
    // The old objects go back into the DC first, since GDI does not delete a bitmap that is still
    // selected.
    SelectObject(reference, previousBitmap);
    SelectObject(reference, previousFont);
    DeleteObject(bitmap);
    DeleteDC(reference);
    // A blank reference would expect nothing but background and so match a panel without text; at
    // least one stroke pixel is required.
    EXPECT_GT(ink, 0);
    EXPECT_EQ(wrong, 0) << "'" << text << "' at " << left << "," << top;
  }

  // Formats the value with the field's units at run time, so the expected text is not a fixed
  // string that a change of format would break.
  static std::string Distance(const char* label, double value) {
    std::string formatted;
    units::FormatUnit(FieldUnits(), units::kDistance, value, &formatted);
    return label + formatted;
  }

  HWND panelWindow_ = nullptr;
};

// The panel's left is 50 + 27 = 77 and its top is the cursor's own y.
TEST_F(IndicatorPanelDrawing, AGlyphIsDrawnRightOfTheCursorAndErasePutsBackTheView) {
  const std::vector<DWORD> before = Snapshot();
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  PutCursorAt(50, 40);
  ASSERT_EQ(Show(connect.Get(), nullptr), S_OK);
  EXPECT_EQ(panelWindow_, window_);
  ExpectGlyphAt(kConnectGlyph, 50 + kPanelGap, 40);
  EXPECT_NE(Snapshot(), before);
  // One record filled and one freed: the panel hands back what it asked for, exactly once.
  EXPECT_EQ(connect->filled, 1);
  EXPECT_EQ(connect->freed, 1);
  EXPECT_EQ(renderer_.Erase(), S_OK);
  EXPECT_EQ(Snapshot(), before);
}

// The first glyph is 15 pixels wide, so the second starts at 77 + 15 = 92, with no gap and on the
// same top line.
TEST_F(IndicatorPanelDrawing, TheSecondGlyphStandsRightOfTheFirst) {
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  auto pointOn = FakeInferredRelation::Create(kPointOnGlyph);
  PutCursorAt(50, 40);
  ASSERT_EQ(Show(connect.Get(), pointOn.Get()), S_OK);
  ExpectGlyphAt(kConnectGlyph, 77, 40);
  ExpectGlyphAt(kPointOnGlyph, 92, 40);
}

// Glyph id 0 takes no room, so the remaining glyph stands at 77 whether it was passed first or
// second.
TEST_F(IndicatorPanelDrawing, ARelationshipWithoutGlyphLeavesOneGlyphWhicheverItIs) {
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  auto plain = FakeInferredRelation::Create(0);
  const std::vector<DWORD> before = Snapshot();
  PutCursorAt(50, 40);
  ASSERT_EQ(Show(connect.Get(), plain.Get()), S_OK);
  ExpectGlyphAt(kConnectGlyph, 77, 40);
  const std::vector<DWORD> after = Snapshot();
  // The place of a second glyph, x 92 to 106 and y 40 to 54, has to keep the view's pixels.
  for (int y = 40; y < 55; ++y) {
    for (int x = 92; x < 107; ++x) EXPECT_EQ(after[y * kWidth + x], before[y * kWidth + x]) << x << "," << y;
  }
  renderer_.Erase();
  ASSERT_EQ(Show(plain.Get(), connect.Get()), S_OK);
  ExpectGlyphAt(kConnectGlyph, 77, 40);
  // Shown twice, once in each position, and freed both times although it had no glyph to draw.
  EXPECT_EQ(plain->freed, 2);
}

TEST_F(IndicatorPanelDrawing, NothingToShowDrawsAndSavesNothing) {
  const std::vector<DWORD> before = Snapshot();
  auto plain = FakeInferredRelation::Create(0);
  PutCursorAt(50, 40);
  RECT emptyBlock{};
  EXPECT_EQ(Show(nullptr, nullptr), S_OK);
  // The same fake fills both positions, hence two frees below; the zeroed block asks for no room.
  EXPECT_EQ(Show(plain.Get(), plain.Get(), &emptyBlock), S_OK);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(renderer_.hasSavedBackground());
  EXPECT_EQ(panelWindow_, nullptr);
  EXPECT_EQ(plain->freed, 2);
}

TEST_F(IndicatorPanelDrawing, ThePanelStaysInsideTheViewAndOffItsScrollBars) {
  struct Case {
    const char* name;
    POINT cursor;
    int verticalRange;
    int horizontalRange;
    POINT glyph;
  };
  // With the hot spot at 5 and a 15 pixel glyph, a flip puts the left at cursor - 5 - 15: 190
  // gives 170. A scroll bar takes 16 pixels, so 145 fits without one (172 to 187) but flips to 125
  // when the usable width is 184. With the horizontal bar the bottom is 104, and the glyph's top
  // moves up to 104 - 15 = 89.
  const Case cases[] = {
      {"fits right of the cursor", {145, 40}, 0, 0, {172, 40}},
      {"past the right edge: left of the cursor picture", {190, 40}, 0, 0, {170, 40}},
      {"past the bottom: up to it", {50, 115}, 0, 0, {77, 105}},
      {"a vertical scroll bar is not covered", {145, 40}, 100, 0, {125, 40}},
      {"a horizontal scroll bar is not covered", {50, 100}, 0, 100, {77, 89}},
  };
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ranges are set in every case because the window keeps them; a range of 0 to 0 takes off
    // the bar left by the case before.
    SetScrollRange(window_, SB_VERT, 0, c.verticalRange, FALSE);
    SetScrollRange(window_, SB_HORZ, 0, c.horizontalRange, FALSE);
    PutCursorAt(c.cursor.x, c.cursor.y);
    ASSERT_EQ(Show(connect.Get(), nullptr), S_OK);
    ExpectGlyphAt(kConnectGlyph, c.glyph.x, c.glyph.y);
    renderer_.Erase();
  }
}

TEST_F(IndicatorPanelDrawing, AGlyphThatCannotBeLoadedIsLeftOutAndLogged) {
  platform::TraceRecorder recorder;
  host::SetLoggingOn(true);
  auto missing = FakeInferredRelation::Create(999);
  auto pointOn = FakeInferredRelation::Create(kPointOnGlyph);
  PutCursorAt(50, 40);
  const HRESULT result = Show(missing.Get(), pointOn.Get());
  // Logging goes off before the first ASSERT, which leaves the test when it fails and would
  // otherwise leave logging on for the tests that follow.
  host::SetLoggingOn(false);
  ASSERT_EQ(result, S_OK);
  // The glyph that failed to load leaves no hole: the second one moves into the first place.
  ExpectGlyphAt(kPointOnGlyph, 77, 40);
  EXPECT_EQ(recorder.TextsOf("log"), (std::vector<std::string>{"GetBitMap: ID=999 ERROR\n", "GetBitMap: ID=302\n"}));
}

TEST_F(IndicatorPanelDrawing, PinpointTextsGoBelowTheGlyphsInTheirColoursAndFonts) {
  // The target's axes turned a quarter: the first value runs along world y.
  const PinpointReading pinpoint{{10.0, 20.0}, 1.0, 0.0};
  // The offset from the reading's origin (10, 20) is (12.5, 3). Along the turned axes this becomes
  // 3 for the first value and -12.5 for the second.
  const Point2d last{22.5, 23.0};
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  // It has no glyph, yet its emphasis still counts: a flag value of 1 makes the first text bold
  // and leaves the second normal.
  auto emphasisFirst = FakeInferredRelation::Create(0, 1);
  PutCursorAt(50, 40);
  ASSERT_EQ(Show(connect.Get(), emphasisFirst.Get(), nullptr, &pinpoint, last), S_OK);
  ExpectGlyphAt(kConnectGlyph, 77, 40);
  // The texts start under the glyph, at 40 + 15 = 55, and the second row is 8 pixels lower.
  ExpectTextAt(Distance("X: ", 3.0), fonts_.bold(), kHighlight, 77, 55);
  ExpectTextAt(Distance("Y: ", -12.5), fonts_.normal(), kSelected, 77, 63);
}

// With no glyph above them the texts start at the cursor's own y, 40 and then 48.
TEST_F(IndicatorPanelDrawing, PinpointTextsAloneMakeAPanel) {
  const PinpointReading pinpoint{{0.0, 0.0}, 0.0, 1.0};
  PutCursorAt(50, 40);
  ASSERT_EQ(Show(nullptr, nullptr, nullptr, &pinpoint, {4.0, 7.0}), S_OK);
  ExpectTextAt(Distance("X: ", 4.0), fonts_.normal(), kHighlight, 77, 40);
  ExpectTextAt(Distance("Y: ", 7.0), fonts_.normal(), kSelected, 77, 48);
  renderer_.Erase();

  // Without the panel fonts (their helper never initialised) the texts still show.
  IndicatorPanelRequest request = Request(nullptr, nullptr);
  // A null fonts pointer falls back to the stock system font, in the same place and colour.
  request.fonts = nullptr;
  request.pinpoint = &pinpoint;
  request.lastPoint = {4.0, 7.0};
  ASSERT_EQ(DrawIndicatorPanel(request, renderer_, &panelWindow_, nullptr), S_OK);
  ExpectTextAt(Distance("X: ", 4.0), static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), kHighlight, 77, 40);
}

// The caller passes the block's size as a rectangle at the origin and gets it back moved to the
// panel's left and bottom. An empty panel still has a position, so the block then lands at (77,
// 40) itself.
TEST_F(IndicatorPanelDrawing, TheBlockIsReservedBelowThePanel) {
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  const std::vector<DWORD> before = Snapshot();
  PutCursorAt(50, 40);
  RECT block{0, 0, 40, 10};
  ASSERT_EQ(Show(nullptr, nullptr, &block), S_OK);
  EXPECT_EQ(block, (RECT{77, 40, 117, 50}));
  EXPECT_EQ(Snapshot(), before);  // a panel of no width is not drawn

  // The call before wrote a position into the block, so it is reset to a plain size.
  block = RECT{0, 0, 40, 10};
  ASSERT_EQ(Show(connect.Get(), nullptr, &block), S_OK);
  EXPECT_EQ(block, (RECT{77, 55, 117, 65}));
  renderer_.Erase();

  // Near the bottom the block pushes the panel up with it.
  PutCursorAt(50, 100);
  block = RECT{0, 0, 40, 10};
  ASSERT_EQ(Show(connect.Get(), nullptr, &block), S_OK);
  // Glyph and block together would end at 100 + 15 + 10 = 125, so both move up by 5: the glyph to
  // 95 and the block to 110.
  ExpectGlyphAt(kConnectGlyph, 77, 95);
  EXPECT_EQ(block, (RECT{77, 110, 117, 120}));
}

// The failure path must still give back the record it was passed, and must leave no background
// saved in the renderer.
TEST_F(IndicatorPanelDrawing, AViewWithoutWindowFailsAndTheRecordsAreStillFreed) {
  auto connect = FakeInferredRelation::Create(kConnectGlyph);
  IndicatorPanelRequest request = Request(connect.Get(), nullptr);
  request.view = nullptr;
  EXPECT_EQ(DrawIndicatorPanel(request, renderer_, &panelWindow_, nullptr), E_FAIL);
  EXPECT_EQ(connect->freed, 1);
  EXPECT_FALSE(renderer_.hasSavedBackground());
}

}  // namespace

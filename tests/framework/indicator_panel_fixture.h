// A running application with one 200 x 120 pixel view painted in a two-grey
// check, the cursor a cross (hot spot 5, 5) at a client point, and inferred
// relationships that give a glyph id and emphasis flags: the indicator panel
// drawn on the view's raster, pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/inference/indicator_panel.h"
#include "host/application/application.h"
#include "host/comkit/com_object.h"
#include "host/glyphs/glyphs.h"
#include "host/zengine/view.h"
#include "platform/win32/cursor.h"
#include "platform/win32/gdi.h"
#include "platform/win32/input.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"
#include "tests/framework/test_locale.h"

// Sets up an application view with a computable picture, so that a test can say for each pixel
// whether the panel or the view should be seen there. SetUp paints the check, sets the cursor and
// creates the fonts; a test then moves the cursor, fills a request and compares Snapshot with
// Background. The fake relationship answers with fixed display data and counts the calls, which
// shows whether records are given back. TearDown takes the drawing off while the view's window
// still exists.
class FakeInferredRelation final : public host::ComObject<IZInferredRelation> {
 public:
  // The constructor is private, so a fake is made only here and is held by a ComPtr from the
  // start.
  static host::ComPtr<FakeInferredRelation> Create(LONG glyphId, LONG emphasis = 0) {
    return host::ComPtr<FakeInferredRelation>::Adopt(new FakeInferredRelation(glyphId, emphasis));
  }
  HRESULT GetDisplayInfo(RelationDisplayInfo* info) override {
    // The caller must have set the tag before asking; a record with another tag is refused and
    // does not count as filled.
    if (info->tag != kRelationDisplayInfoTag) return E_INVALIDARG;
    info->glyphId = glyphId_;
    info->emphasis = emphasis_;
    ++filled;
    return S_OK;
  }
  HRESULT FreeDisplayInfo(RelationDisplayInfo*) override {
    // Counts every call and does not look at the record, so a test can compare it directly with
    // the number of fills.
    ++freed;
    return S_OK;
  }
  int filled = 0;
  int freed = 0;

 private:
  FakeInferredRelation(LONG glyphId, LONG emphasis) : glyphId_(glyphId), emphasis_(emphasis) {}
  LONG glyphId_;
  LONG emphasis_;
};

class IndicatorPanelTest : public ::testing::Test {
 protected:
  // The view is created with this size, and pixel indexes are computed as y * kWidth + x, so the
  // raster's rows must be this wide.
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 120;
  static constexpr COLORREF kHighlight = RGB(255, 0, 0);
  static constexpr COLORREF kSelected = RGB(0, 0, 255);
  static constexpr COLORREF kSheet = RGB(255, 255, 255);
  static constexpr COLORREF kHandle = RGB(0, 128, 0);
  static constexpr LONG kConnectGlyph = 301;
  static constexpr LONG kPointOnGlyph = 302;
  // The cross's hot spot, and how far right of it the panel starts.
  static constexpr LONG kHotSpot = 5;
  // This gives 27: a cursor at x = 50 puts the panel's left at 77.
  static constexpr LONG kPanelGap = 32 - kHotSpot;

  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{kWidth, kHeight, 1.0, 0.0, 0.0});
    window_ = application_->view().window();
    HDC dc = GetDC(window_);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) SetPixel(dc, x, y, Background(x, y));
    }
    ReleaseDC(window_, dc);
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    fonts_.Create(TestLocaleInstance());
  }
  void TearDown() override {
    // Erase has to come before Shutdown, as it draws into the application's window.
    renderer_.Erase();
    application_->Shutdown();
  }

  // Neighbours sideways and up or down always differ, so a background put back one pixel off in
  // one of these directions is noticed.
  static COLORREF Background(int x, int y) { return (x + y) % 2 ? RGB(200, 200, 200) : RGB(180, 180, 180); }

  void PutCursorAt(LONG x, LONG y) {
    POINT screen{x, y};
    // SetCursorPos takes screen coordinates, while the tests think in client ones.
    ClientToScreen(window_, &screen);
    SetCursorPos(screen.x, screen.y);
  }

  // The request points at the fixture's view and fonts, so it is good only while the fixture
  // lives. Tests change single fields afterwards, such as a null view or null fonts.
  IndicatorPanelRequest Request(IZInferredRelation* first, IZInferredRelation* second) {
    IndicatorPanelRequest request;
    request.view = application_->view().Unknown();
    request.first = first;
    request.second = second;
    request.glyphModule = GetConstraintBitmapModule();
    request.fonts = &fonts_;
    request.colors = IndicatorPanelColors{kHighlight, kSelected, kSheet, kHandle};
    return request;
  }

  std::vector<DWORD> Snapshot() const {
    HDC dc = GetDC(window_);
    const platform::RasterView raster = platform::ReadRaster(dc);
    // The pixels are copied before the DC is released, so two snapshots taken at different times
    // can be compared.
    std::vector<DWORD> pixels(raster.pixels, raster.pixels + static_cast<std::size_t>(raster.width) * raster.height);
    ReleaseDC(window_, dc);
    return pixels;
  }
  // Copies the whole raster for one pixel; loops over larger areas take one Snapshot instead.
  COLORREF Pixel(int x, int y) const { return Snapshot()[static_cast<std::size_t>(y) * kWidth + x]; }

  // Every stroke of the glyph in the Handle colour with its top-left at
  // (left, top), and the view's own pixels between the strokes.
  void ExpectGlyphAt(LONG glyphId, LONG left, LONG top) const {
    const platform::BitmapImage* glyph = platform::FindBitmap(GetConstraintBitmapModule(), MAKEINTRESOURCE(glyphId));
    // A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(glyph, nullptr);
    const std::vector<DWORD> pixels = Snapshot();
    int wrong = 0;
    for (int gy = 0; gy < glyph->height; ++gy) {
      for (int gx = 0; gx < glyph->width; ++gx) {
        const int x = left + gx;
        const int y = top + gy;
        const COLORREF expected = glyph->PixelAt(gx, gy) == RGB(0, 0, 0) ? kHandle : Background(x, y);
        // Mismatches are counted and reported once, not per pixel. The glyph must lie wholly
        // inside the view, as the index is not range-checked.
        wrong += pixels[static_cast<std::size_t>(y) * kWidth + x] == expected ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << "glyph " << glyphId << " at " << left << "," << top;
  }

  int CountColor(COLORREF color) const {
    int count = 0;
    for (DWORD pixel : Snapshot()) count += pixel == color ? 1 : 0;
    return count;
  }

  host::ComPtr<host::Application> application_;
  HWND window_ = nullptr;
  IndicatorPanelFonts fonts_;
  SkGlyphRenderer renderer_;
};

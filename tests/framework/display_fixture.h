// A running application with one 100 x 80 pixel view at half a millimetre a
// pixel (world (x, y) at pixel (2x, 80 - 2y)), for the display list tests:
// filed lines, the view's raster and the colour preferences.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/preferences/color_prefs.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_extend_curve2d.h"
#include "host/elements/iz_trim_curve2d.h"
#include "host/elements/line_element.h"
#include "host/render/view_set.h"
#include "host/zengine/graphic_context.h"
#include "host/zengine/iz_geometry_draw.h"
#include "host/zengine/view.h"
#include "tests/host/render_fixture.h"

// An element that draws a horizontal segment, as a whole or as the piece a
// trim or an extension names (piece n: the segment n millimetres higher),
// and can be told to fail its range.
class PieceElement final
    : public host::ComObject<IZGraphicObject, IZTrimCurve2d, IZExtendCurve2d> {
 public:
  static host::ComPtr<PieceElement> Create(Point2d start, Point2d end) {
    return host::ComPtr<PieceElement>::Adopt(new PieceElement(start, end));
  }
  HRESULT Draw(GraphicContext* context) override { return DrawSegment(context, 0); }
  HRESULT GetRange(Range3d* range, void*) override {
    if (failRange) return E_UNEXPECTED;
    *range = Range3d{{start_.x, start_.y, 0}, {end_.x, end_.y, 0}};
    return S_OK;
  }
  HRESULT FindPiece(LONG, IZGraphicObject**, const Point2d*, LONG*) override { return E_NOTIMPL; }
  HRESULT IsNearPiece(const Point2d*, double, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT DrawPiece(GraphicContext* context, LONG piece) override {
    trimmedPieces.push_back(piece);
    return DrawSegment(context, piece);
  }
  HRESULT TrimPiece(LONG) override { return E_NOTIMPL; }
  HRESULT ReleasePiece(LONG*) override { return E_NOTIMPL; }
  HRESULT FindExtension(LONG, IZGraphicObject**, const Point2d*, LONG*) override { return E_NOTIMPL; }
  HRESULT FindCorner(IUnknown*, const Point2d*, const Point2d*, LONG*) override { return E_NOTIMPL; }
  HRESULT ApplyExtension(LONG) override { return E_NOTIMPL; }
  HRESULT ApplyCorner(LONG) override { return E_NOTIMPL; }

  bool failRange = false;
  std::vector<LONG> trimmedPieces;

 private:
  PieceElement(Point2d start, Point2d end) : start_(start), end_(end) {}
  HRESULT DrawSegment(GraphicContext* context, LONG piece) {
    auto output = host::QueryPtr<IZGeometryDraw>(context->output);
    Line2d line{};
    CreateLine2dFromPoints(&line, {start_.x, start_.y + piece}, {end_.x, end_.y + piece});
    DrawOverride override;
    override.mask = kOverrideColour;
    return output->Draw(&line, kCurveKindLine, nullptr, &override);
  }
  Point2d start_;
  Point2d end_;
};

// The render tests' view, with what the display lists' tests ask of it too.
class DisplayTest : public render_test::RenderViewTest {
 protected:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);
  static constexpr COLORREF kBlack = RGB(0, 0, 0);

  IUnknown* viewUnknown() { return view().Unknown(); }
  std::vector<DWORD> Raster() {
    HDC dc = GetDC(view().window());
    const platform::RasterView raster = platform::ReadRaster(dc);
    std::vector<DWORD> pixels(raster.pixels, raster.pixels + raster.width * raster.height);
    ReleaseDC(view().window(), dc);
    return pixels;
  }
  // The view repainted as the host does after an invalidation.
  void Repaint() { viewSet().Paint(view()); }

  static COLORREF PreferredColour(int which) {
    SkColorPrefs prefs;
    COLORREF colour = 0;
    EXPECT_EQ(prefs.GetColor(which, &colour), S_OK);
    return colour;
  }
};

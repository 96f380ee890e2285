// Curves drawn in one run against each drawn on its own by the general
// path: the same pixels for thin lines and aligned boxes at pixel halves and
// their neighbours, boxes that round flat or turn, curves beyond the pixel
// range, under every kind of raster operation and a clip; and each curve's
// drawn pixels hold all that it changed.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/line2d.h"
#include "host/render/curve_raster.h"
#include "host/render/drawn_pixels.h"
#include "platform/win32/gdi_records.h"
#include "tests/fixtures/memory_raster.h"
#include "tests/host/render_fixture.h"

namespace {

// The fixture's view: half a millimetre a pixel, its origin at the lower left of 80 rows.
Point2d World(double pixelX, double pixelY) { return Point2d{pixelX * 0.5, (80.0 - pixelY) * 0.5}; }

struct Curves {
  std::vector<Box2d> boxes;
  std::vector<Line2d> lines;
  std::vector<Point2d> points;
  std::vector<TypedCurve2d> typed;
};

// Boxes and lines with corners on pixel halves and a hair either side of them.
Curves MixedCurves() {
  Curves curves;
  const auto box = [&curves](Point2d corner, Point2d opposite) {
    Box2d made{};
    CreateBox2dFromCorners(&made, corner, opposite);
    curves.boxes.push_back(made);
  };
  const auto line = [&curves](Point2d start, Point2d end) {
    Line2d made{};
    CreateLine2dFromPoints(&made, start, end);
    curves.lines.push_back(made);
  };
  for (const double hair : {0.0, 1e-9, -1e-9}) {
    for (const double half : {0.0, 0.5}) {
      const double at = 10.0 + half + hair;
      box(World(at, at), World(at + 6.0, at + 6.0));
      box(World(at + 20.5, at), World(at + 21.0, at + 7.0));   // a column, or a flat box
      box(World(at + 30.0, at + 3.0), World(at + 30.4, at + 3.4));  // rounds to one pixel or two
      line(World(at, at + 40.0), World(at + 1.5, at + 41.5));
      line(World(at + 50.0, at + 30.0), World(at + 50.0, at + 30.4));  // one pixel
    }
  }
  box(World(95.0, 70.0), World(104.0, 78.5));    // across the right edge
  box(World(-3.0, -2.0), World(4.0, 5.0));       // across the top left corner
  box(World(30.0, 60.0), World(1e9, 1e9));       // beyond the pixel range
  line(World(-1e9, 20.0), World(1e9, 21.0));     // beyond the pixel range
  Box2d turned{};
  CreateRectangle2d(&turned, World(60.0, 60.0), 6.0, 4.0, 0.3);
  curves.boxes.push_back(turned);
  curves.points.push_back(World(70.0, 10.0));
  // Interleaved, so that the run keeps the order across the general curves.
  for (std::size_t i = 0; i < std::max(curves.boxes.size(), curves.lines.size()); ++i) {
    if (i < curves.boxes.size()) curves.typed.push_back(TypedCurve2d{&curves.boxes[i], kCurveKindBox});
    if (i < curves.lines.size()) curves.typed.push_back(TypedCurve2d{&curves.lines[i], kCurveKindLine});
    if (i == 3) curves.typed.push_back(TypedCurve2d{&curves.points[0], kCurveKindPoint});
  }
  return curves;
}

struct Raster : MemoryRaster {
  Raster() : MemoryRaster(100, 80) {
    RECT all{0, 0, 100, 80};
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
  }
};

class CurveRunsTest : public render_test::RenderViewTest {};

TEST_F(CurveRunsTest, ARunDrawsThePixelsOfEachCurveDrawnAlone) {
  const Curves curves = MixedCurves();
  const Matrix2d shifted = CreateTranslationMatrix2d(Vector2d{0.25, -0.25});
  for (const Matrix2d* placement : {static_cast<const Matrix2d*>(nullptr), &shifted}) {
    for (const int operation : {R2_COPYPEN, R2_XORPEN, R2_NOT}) {
      for (const auto& [clipped, penWidth] : {std::pair{false, 1}, std::pair{true, 1}, std::pair{false, 3}}) {
        SCOPED_TRACE(testing::Message() << "operation " << operation << (clipped ? ", clipped" : "")
                                        << (placement != nullptr ? ", placed" : "") << ", pen " << penWidth);
        Raster run;
        Raster alone;
        // A thin look through a wide pen too: the DC's pen is the caller's.
        HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(200, 40, 120));
        for (HDC dc : {run.dc, alone.dc}) {
          SelectObject(dc, pen);
          SetROP2(dc, operation);
          if (clipped) IntersectClipRect(dc, 12, 9, 70, 60);
        }
        const host::CurveLook look{RGB(200, 40, 120), 1, false, {}, placement};
        host::CurveRasterizer rasterizer;
        std::vector<RECT> drawn;
        rasterizer.DrawEach(run.dc, view(), curves.typed, look, &drawn, 4);
        for (const TypedCurve2d& curve : curves.typed) rasterizer.Draw(alone.dc, view(), curve, look);
        EXPECT_EQ(run.Pixels(), alone.Pixels());
        EXPECT_EQ(drawn.size(), curves.typed.size());
        for (HDC dc : {run.dc, alone.dc}) SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
      }
    }
  }
}

TEST_F(CurveRunsTest, EachCurvesDrawnPixelsHoldWhatItChanged) {
  const Curves curves = MixedCurves();
  host::CurveRasterizer rasterizer;
  const host::CurveLook look{0, 1, false, {}, nullptr};
  for (const TypedCurve2d& curve : curves.typed) {
    Raster raster;
    const std::vector<DWORD> white = raster.Pixels();
    std::vector<RECT> drawn;
    // The margin of a point's mark, which reaches two pixels beyond its place.
    rasterizer.DrawEach(raster.dc, view(), std::span<const TypedCurve2d>(&curve, 1), look, &drawn, 2);
    ASSERT_EQ(drawn.size(), 1u);
    const std::vector<DWORD> pixels = raster.Pixels();
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (pixels[static_cast<std::size_t>(y) * 100 + x] == white[static_cast<std::size_t>(y) * 100 + x]) continue;
        EXPECT_TRUE(x >= drawn[0].left && x < drawn[0].right && y >= drawn[0].top && y < drawn[0].bottom)
            << "curve kind " << curve.kind << " changed " << x << "," << y;
      }
    }
  }
}

TEST_F(CurveRunsTest, PastTheMostSeparateAreasARunsAreasUniteAsItsCurvesOwnAreasDo) {
  std::vector<Box2d> boxes;
  for (const auto& [corner, opposite] : {std::pair{World(130.0, 20.0), World(140.0, 30.0)},  // right of the view
                                         std::pair{World(30.5, 30.5), World(36.0, 36.0)},
                                         std::pair{World(20.0, -30.0), World(30.0, -20.0)},  // above it
                                         std::pair{World(50.0, 20.0), World(52.0, 27.0)},
                                         std::pair{World(60.0, 77.0), World(64.0, 83.0)},  // across the bottom
                                         std::pair{World(44.5, 40.0), World(46.0, 41.5)}}) {
    Box2d made{};
    CreateBox2dFromCorners(&made, corner, opposite);
    boxes.push_back(made);
  }
  std::vector<TypedCurve2d> run;
  for (Box2d& box : boxes) run.push_back(TypedCurve2d{&box, kCurveKindBox});
  const host::CurveLook look{0, 1, false, {}, nullptr};
  host::CurveRasterizer rasterizer;
  for (const int margin : {0, 4}) {
    SCOPED_TRACE(testing::Message() << "margin " << margin);
    const std::vector<RECT> earlier(host::kMostSeparateAreas + 1, RECT{40, 40, 42, 42});
    Raster raster;
    std::vector<RECT> together = earlier;
    rasterizer.DrawEach(raster.dc, view(), run, look, &together, margin);
    std::vector<RECT> each = earlier;
    for (const TypedCurve2d& curve : run) {
      std::vector<RECT> own;
      rasterizer.DrawEach(raster.dc, view(), std::span<const TypedCurve2d>(&curve, 1), look, &own, margin);
      each.insert(each.end(), own.begin(), own.end());
    }
    host::UniteWhenMany(&together);
    host::UniteWhenMany(&each);
    ASSERT_EQ(together.size(), 1u);
    EXPECT_TRUE(together.front() == each.front());
  }
}

}  // namespace

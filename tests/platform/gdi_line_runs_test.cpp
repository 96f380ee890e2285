// Lines through Polyline against a pixel-by-pixel reference (the plain walk,
// each pen square's pixels plotted once through the DC's operation): rows,
// columns and slants, cut at each edge and by a clip, every binary raster
// operation, one-pixel and wider pens, colour and monochrome rasters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/gdi_records.h"
#include "tests/fixtures/memory_raster.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr COLORREF kPen = RGB(200, 40, 120);

// A pattern, so that every operation has bits of both kinds to work on.
struct Canvas : MemoryRaster {
  explicit Canvas(bool monochrome) : MemoryRaster(kWidth, kHeight, monochrome) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        platform::PlotPixel(*platform::FindDeviceContext(dc), x, y,
                            monochrome ? ((x + y) % 3 == 0 ? 0xFFFFFF : 0) : RGB(x * 6, y * 8, (x * y) % 256));
      }
    }
  }
};

// Every pixel of the pen's squares along the walk from `from` towards `to`
// (its end left out), each plotted once.
void PlotReference(HDC dc, const std::vector<POINT>& points, int width, COLORREF colour) {
  DeviceContextRecord& record = *platform::FindDeviceContext(dc);
  std::set<std::pair<int, int>> stamped;
  const int low = -(width - 1) / 2;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (width > 1) stamped.clear();
    const POINT from = points[i];
    const POINT to = points[i + 1];
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    int error = dx + dy;
    for (POINT at = from; at.x != to.x || at.y != to.y;) {
      for (int py = at.y + low; py < at.y + low + width; ++py) {
        for (int px = at.x + low; px < at.x + low + width; ++px) {
          if (!record.Draws(px, py) || !stamped.emplace(px, py).second) continue;
          platform::PlotPixel(record, px, py, colour);
        }
      }
      if (width == 1) stamped.clear();
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        at.x += from.x < to.x ? 1 : -1;
      }
      if (twice <= dx) {
        error += dx;
        at.y += from.y < to.y ? 1 : -1;
      }
    }
  }
}

struct LineCase {
  const char* name;
  std::vector<POINT> points;
};

const std::vector<LineCase>& LineCases() {
  static const std::vector<LineCase> cases{
      {"row to the right", {{3, 4}, {30, 4}}},
      {"row to the left", {{30, 6}, {3, 6}}},
      {"column down", {{7, 2}, {7, 25}}},
      {"column up", {{9, 25}, {9, 2}}},
      {"slant", {{2, 3}, {35, 20}}},
      {"steep slant up", {{30, 28}, {24, 1}}},
      {"square outline", {{10, 10}, {16, 10}, {16, 16}, {10, 16}, {10, 10}, {11, 10}}},
      {"row cut at the left edge", {{-20, 5}, {10, 5}}},
      {"row cut at the right edge", {{30, 7}, {90, 7}}},
      {"column cut at the top edge", {{12, -15}, {12, 8}}},
      {"column cut at the bottom edge", {{14, 20}, {14, 70}}},
      {"row along the first row", {{0, 0}, {kWidth, 0}}},
      {"column along the last column", {{kWidth - 1, kHeight + 3}, {kWidth - 1, -3}}},
      {"slant across every edge", {{-30, -10}, {70, 45}}},
      {"row beyond the raster", {{0, -1}, {kWidth, -1}}},
      {"one step", {{5, 5}, {6, 5}}},
      {"no step", {{5, 5}, {5, 5}}},
  };
  return cases;
}

// Draws through `draw` and plots `reference` on two like canvases under every
// raster kind, pen width, binary operation and clip, and expects the same pixels.
template <class Draw, class Reference>
void ExpectThePixelsOfTheReference(const char* name, const Draw& draw, const Reference& reference) {
  for (const bool monochrome : {false, true}) {
    for (const int width : {1, 2, 3}) {
      for (int operation = R2_BLACK; operation <= R2_WHITE; ++operation) {
        for (const bool clipped : {false, true}) {
          SCOPED_TRACE(testing::Message() << name << ", width " << width << ", operation " << operation
                                          << (clipped ? ", clipped" : "") << (monochrome ? ", monochrome" : ""));
          Canvas drawn(monochrome);
          Canvas expected(monochrome);
          HPEN pen = CreatePen(PS_SOLID, width, kPen);
          for (HDC dc : {drawn.dc, expected.dc}) {
            SelectObject(dc, pen);
            SetROP2(dc, operation);
            if (clipped) IntersectClipRect(dc, 8, 5, 31, 22);
          }
          draw(drawn.dc);
          reference(expected.dc, width);
          EXPECT_EQ(drawn.Pixels(), expected.Pixels());
          for (HDC dc : {drawn.dc, expected.dc}) SelectObject(dc, GetStockObject(BLACK_PEN));
          DeleteObject(pen);
        }
      }
    }
  }
}

TEST(GdiLineRunsTest, PolylineMatchesThePixelByPixelReference) {
  for (const LineCase& line : LineCases()) {
    ExpectThePixelsOfTheReference(
        line.name, [&](HDC dc) { Polyline(dc, line.points.data(), static_cast<int>(line.points.size())); },
        [&](HDC dc, int width) { PlotReference(dc, line.points, width, kPen); });
  }
}

// Closed box outlines with one step on from their start, as marks are drawn,
// and polylines nearly like them; every box corner order, boxes on and
// across the raster's edges and the clip's.
const std::vector<LineCase>& BoxOutlineCases() {
  const auto box = [](POINT a, POINT b, POINT c, POINT d) {
    return std::vector<POINT>{a, b, c, d, a, {a.x + 1, a.y}};
  };
  static const std::vector<LineCase> cases{
      {"box from a row, clockwise", box({10, 10}, {16, 10}, {16, 16}, {10, 16})},
      {"box from a row, anticlockwise", box({16, 16}, {10, 16}, {10, 10}, {16, 10})},
      {"box from a column", box({12, 4}, {12, 9}, {20, 9}, {20, 4})},
      {"box one pixel across", box({3, 3}, {4, 3}, {4, 20}, {3, 20})},
      {"box on the raster's corner", box({0, 0}, {6, 0}, {6, 6}, {0, 6})},
      {"box ending on the last column", box({kWidth - 1, 12}, {kWidth - 7, 12}, {kWidth - 7, 18}, {kWidth - 1, 18})},
      {"box across the right edge", box({kWidth - 3, 20}, {kWidth + 4, 20}, {kWidth + 4, 26}, {kWidth - 3, 26})},
      {"box across the top edge", box({22, -3}, {28, -3}, {28, 3}, {22, 3})},
      {"box across the clip", box({5, 18}, {11, 18}, {11, 24}, {5, 24})},
      {"box with its step to the left", {{10, 10}, {16, 10}, {16, 16}, {10, 16}, {10, 10}, {9, 10}}},
      {"open box", {{10, 10}, {16, 10}, {16, 16}, {10, 16}, {10, 11}, {11, 11}}},
      {"box folded onto a row", box({4, 27}, {12, 27}, {20, 27}, {12, 27})},
  };
  return cases;
}

TEST(GdiLineRunsTest, PolyPolylineDrawsEachPolylineAsPolylineDoes) {
  std::vector<LineCase> all = LineCases();
  const std::vector<LineCase>& boxes = BoxOutlineCases();
  all.insert(all.end(), boxes.begin(), boxes.end());
  std::vector<POINT> points;
  std::vector<DWORD> counts;
  for (const LineCase& line : all) {
    points.insert(points.end(), line.points.begin(), line.points.end());
    counts.push_back(static_cast<DWORD>(line.points.size()));
  }
  ExpectThePixelsOfTheReference(
      "every case together",
      [&](HDC dc) { EXPECT_TRUE(PolyPolyline(dc, points.data(), counts.data(), static_cast<DWORD>(counts.size()))); },
      [&](HDC dc, int width) {
        for (const LineCase& line : all) PlotReference(dc, line.points, width, kPen);
      });
}

TEST(GdiLineRunsTest, PolyPolylineWithAPolylineOfOnePointDrawsNothing) {
  Canvas drawn(false);
  const std::vector<DWORD> before = drawn.Pixels();
  const POINT points[] = {{3, 4}, {30, 4}, {5, 5}};
  const DWORD counts[] = {2, 1};
  EXPECT_FALSE(PolyPolyline(drawn.dc, points, counts, 2));
  EXPECT_EQ(drawn.Pixels(), before);
}

}  // namespace

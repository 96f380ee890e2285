// Scan filling of polygons. Every pixel is written once per polygon: the
// outline's pixels are gathered first and the fill leaves them out, which is
// what keeps inverting operations reversible.
#include "platform/win32/gdi_polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/win32/gdi_records.h"
#include "platform/win32/segment_walk.h"

namespace {

struct Pixel {
  int y;
  int x;
  bool operator<(const Pixel& other) const { return y != other.y ? y < other.y : x < other.x; }
  bool operator==(const Pixel& other) const = default;
};

// The pixels of the closed outlines of a one-pixel pen that lie in the
// raster, each edge from its start up to, not including, its end (the next
// edge starts there).
void GatherOutline(const POINT* points, const int* counts, int rings, const Raster& raster,
                   std::vector<Pixel>* outline) {
  outline->clear();
  const platform::PixelBox inside{0, 0, raster.width - 1, raster.height - 1};
  for (int ring = 0; ring < rings; points += counts[ring++]) {
    const int count = counts[ring];
    for (int i = 0; i < count; ++i) {
      platform::WalkSegment(inside, points[i], points[(i + 1) % count],
                            [outline](int x, int y) { outline->push_back(Pixel{y, x}); });
    }
    // A polygon of one point repeated still shows that point.
    const bool onePoint =
        std::all_of(points, points + count, [&](POINT p) { return p.x == points[0].x && p.y == points[0].y; });
    if (onePoint && raster.Contains(points[0].x, points[0].y)) outline->push_back(Pixel{points[0].y, points[0].x});
  }
  std::sort(outline->begin(), outline->end());
  outline->erase(std::unique(outline->begin(), outline->end()), outline->end());
}

// Where the edges of every ring cross the row through pixel centres at y,
// sorted; an edge counts from its upper end down to, not including, its
// lower end.
void RowCrossings(const POINT* points, const int* counts, int rings, int y, std::vector<double>* crossings) {
  crossings->clear();
  for (int ring = 0; ring < rings; points += counts[ring++]) {
    const int count = counts[ring];
    for (int i = 0; i < count; ++i) {
      const POINT a = points[i];
      const POINT b = points[(i + 1) % count];
      if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
        crossings->push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
  }
  std::sort(crossings->begin(), crossings->end());
}

}  // namespace

BOOL Polygon(HDC handle, const POINT* points, int count) { return PolyPolygon(handle, points, &count, 1); }

BOOL PolyPolygon(HDC handle, const POINT* points, const int* counts, int rings) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || points == nullptr || counts == nullptr || rings < 1) return FALSE;
  int count = 0;
  for (int ring = 0; ring < rings; ++ring) {
    if (counts[ring] < 2) return FALSE;
    count += counts[ring];
  }
  // Kept from call to call: drawing many polygons allocates nothing new.
  static thread_local std::vector<Pixel> outline;
  static thread_local std::vector<double> crossings;
  const bool thinPen = !dc->pen->null && dc->pen->width <= 1;
  if (thinPen) {
    GatherOutline(points, counts, rings, *dc->raster, &outline);
  } else {
    outline.clear();
  }
  if (!dc->brush->null) {
    const auto [low, high] = std::minmax_element(points, points + count, [](POINT a, POINT b) { return a.y < b.y; });
    const int top = std::max<int>(low->y, 0);
    const int bottom = std::min<int>(high->y, dc->raster->height);
    for (int y = top; y < bottom; ++y) {
      RowCrossings(points, counts, rings, y, &crossings);
      auto skipped = std::lower_bound(outline.begin(), outline.end(), Pixel{y, std::numeric_limits<int>::min()});
      for (std::size_t pair = 0; pair + 1 < crossings.size(); pair += 2) {
        const int first = std::max(0, static_cast<int>(std::ceil(crossings[pair])));
        const int last = std::min(dc->raster->width, static_cast<int>(std::ceil(crossings[pair + 1])));
        for (int x = first; x < last; ++x) {
          while (skipped != outline.end() && skipped->y == y && skipped->x < x) ++skipped;
          if (skipped != outline.end() && skipped->y == y && skipped->x == x) continue;
          platform::PlotPixel(*dc, x, y, dc->brush->color);
        }
      }
    }
  }
  if (thinPen) {
    for (const Pixel& pixel : outline) platform::PlotPixel(*dc, pixel.x, pixel.y, dc->pen->color);
  } else if (!dc->pen->null) {
    // A wide pen draws its outlines over the fill.
    static thread_local std::vector<POINT> closed;
    for (int ring = 0; ring < rings; points += counts[ring++]) {
      closed.assign(points, points + counts[ring]);
      closed.push_back(points[0]);
      Polyline(handle, closed.data(), static_cast<int>(closed.size()));
    }
  }
  return TRUE;
}

// From world boxes and curves to the view pixels they may touch.
#include "host/render/drawn_pixels.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/typed_curve.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// The whole number at or below (up: at or above) the coordinate, bounded to
// [low, high]. The bounds are whole numbers, so bounding first rounds the
// same, and a bounded value rounds by its cast without a library call:
// thousands of marks are bounded on every repaint. NaN answers 0.
LONG WholeWithin(double pixel, double low, double high, bool up) {
  if (std::isnan(pixel)) return 0;
  const double bounded = std::clamp(pixel, low, high);
  const auto whole = static_cast<LONG>(bounded);
  if (up) return static_cast<double>(whole) < bounded ? whole + 1 : whole;
  return static_cast<double>(whole) > bounded ? whole - 1 : whole;
}

// Each side within the view or just beyond it; the pixel past the right and
// bottom sides is taken in.
RECT CutToView(const View& view, double left, double top, double right, double bottom) {
  const double width = view.geometry().width;
  const double height = view.geometry().height;
  const LONG rightPast = std::isnan(right) ? 0 : WholeWithin(right, -2.0, width, true) + 1;
  const LONG bottomPast = std::isnan(bottom) ? 0 : WholeWithin(bottom, -2.0, height, true) + 1;
  const RECT cut{std::max<LONG>(0, WholeWithin(left, -1.0, width + 1.0, false)),
                 std::max<LONG>(0, WholeWithin(top, -1.0, height + 1.0, false)),
                 std::min<LONG>(view.geometry().width, rightPast), std::min<LONG>(view.geometry().height, bottomPast)};
  return IsEmptyPixels(cut) ? RECT{0, 0, 0, 0} : cut;
}

double Area(const RECT& pixels) {
  return static_cast<double>(pixels.right - pixels.left) * static_cast<double>(pixels.bottom - pixels.top);
}

}  // namespace

bool IsEmptyPixels(const RECT& pixels) { return pixels.left >= pixels.right || pixels.top >= pixels.bottom; }

RECT WholeView(const View& view) { return RECT{0, 0, view.geometry().width, view.geometry().height}; }

RECT PixelsOfRange(const View& view, const Range2d& range, const PixelMargins& margins) {
  const Point2d low = view.ToPixelExact(range.low);
  const Point2d high = view.ToPixelExact(range.high);
  // World y grows upwards, pixel rows downwards.
  return PixelsOfPixelBox(view, Range2d{{std::min(low.x, high.x), std::min(low.y, high.y)},
                                        {std::max(low.x, high.x), std::max(low.y, high.y)}},
                          margins);
}

RECT PixelsOfPixelBox(const View& view, const Range2d& pixels, const PixelMargins& margins) {
  return CutToView(view, pixels.low.x - margins.left, pixels.low.y - margins.top, pixels.high.x + margins.right,
                   pixels.high.y + margins.bottom);
}

RECT PixelsOfCurve(const View& view, const TypedCurve2d& curve, const Matrix2d* placement, int margin) {
  Range2d range{};
  if ((curve.kind & 0xFF) == kCurveKindPoint) {
    range = CreateRange2dFromPoint(*static_cast<const Point2d*>(curve.curve));
  } else if (GetRangeTypedCurve2d(&curve, &range) != 0) {
    return WholeView(view);
  }
  if (placement != nullptr) {
    // The placed box is the box around the placed corners.
    Range2d placed = CreateRange2dFromPoint(TransformPoint2d(*placement, range.low));
    ExtendRange2dByPoint(&placed, TransformPoint2d(*placement, range.high));
    ExtendRange2dByPoint(&placed, TransformPoint2d(*placement, Point2d{range.low.x, range.high.y}));
    ExtendRange2dByPoint(&placed, TransformPoint2d(*placement, Point2d{range.high.x, range.low.y}));
    range = placed;
  }
  return PixelsOfRange(view, range, PixelMargins{margin, margin, margin, margin});
}

Range2d WorldOfPixels(const View& view, const RECT& pixels) {
  const Point2d corner = view.ToWorld(POINT{pixels.left, pixels.bottom});
  const Point2d opposite = view.ToWorld(POINT{pixels.right, pixels.top});
  Range2d world = CreateRange2dFromPoint(corner);
  ExtendRange2dByPoint(&world, opposite);
  return world;
}

RECT UniteRects(const RECT& a, const RECT& b) {
  if (IsEmptyPixels(a)) return b;
  if (IsEmptyPixels(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void UniteWhenMany(std::vector<RECT>* areas) {
  if (areas->size() <= kMostSeparateAreas) return;
  RECT common{0, 0, 0, 0};
  for (const RECT& area : *areas) common = UniteRects(common, area);
  areas->assign(1, common);
}

void JoinOverlapping(std::vector<RECT>* areas) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas->size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < areas->size() && !joined; ++j) {
        const RECT common = UniteRects((*areas)[i], (*areas)[j]);
        if (Area(common) > Area((*areas)[i]) + Area((*areas)[j])) continue;
        (*areas)[i] = common;
        areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
}

}  // namespace host

// The rectangle test of a stroke: its straight sides, cut with the
// segmentation, must meet at nearly right angles and close in the way a
// rectangle closes.
#include "framework/strokes/stroke_shape.h"

#include <cmath>
#include <vector>

#include "framework/strokes/fit_line.h"
#include "framework/strokes/plane_geometry.h"
#include "framework/strokes/segment_stroke.h"
#include "framework/strokes/stroke_extent.h"

namespace {

constexpr double kSideTolerance = 5.0;
constexpr double kLeastCorner = 60.0;
constexpr double kLargestCorner = 120.0;
// A closed rectangle goes all the way round its centre.
constexpr double kClosedSweep = 350.0;

bool IsCorner(const FitPiece& a, const FitPiece& b) {
  const Vector2d u = a.end - a.start;
  const Vector2d v = b.end - b.start;
  const double angle = std::abs(std::atan2(CrossVector2d(u, v), DotVector2d(u, v))) / kDegreesToRadians;
  return angle > kLeastCorner && angle < kLargestCorner;
}

// The line through a and b meets the line of side outside the side: the
// two sides next to it turn the same way, as a rectangle's do. Parallel
// lines never meet the side at all, which is the neatest case of it.
bool MeetsOutside(Point2d a, Point2d b, const FitPiece& side) {
  const std::optional<Point2d> meet = IntersectLines(a, b, side.start, side.end);
  if (!meet) return true;
  const Vector2d along = side.end - side.start;
  const double t = DotVector2d(*meet - side.start, along) / DotVector2d(along, along);
  return t < 0.0 || t > 1.0;
}

bool AllCorners(const std::vector<FitPiece>& sides, int count) {
  for (int i = 0; i < count; ++i) {
    if (!IsCorner(sides[i], sides[(i + 1) % sides.size()])) return false;
  }
  return true;
}

StrokeShape RectangleOf(Point2d corner, Point2d opposite, const FitPiece& firstSide, const ViewMapping& mapping) {
  return StrokeShape{.kind = kStrokeRectangle,
                     .first = corner,
                     .second = opposite,
                     .value = mapping.WorldAngle(firstSide.start, firstSide.end)};
}

}  // namespace

bool IsStraightStroke(const ViewPoint points[], int n, double tolerance) {
  const FittedLine line = FitLine(points, n);
  return LineDeviation(points, n, line.p, line.q, tolerance) < tolerance;
}

std::optional<StrokeShape> FallbackRectangle(const ViewPoint points[], int n, const ViewMapping& mapping) {
  if (n <= 4) return std::nullopt;
  if (IsStraightStroke(points, n, kSideTolerance) &&
      (points[0].x == points[n - 1].x || points[0].y == points[n - 1].y)) {
    return std::nullopt;
  }
  const StrokeExtent extent = ExtentOf(points, n);
  return StrokeShape{.kind = kStrokeRectangle,
                     .first = ToPoint2d(POINT{extent.left, extent.bottom}),
                     .second = ToPoint2d(POINT{extent.right, extent.top}),
                     .value = mapping.WorldAngle(Point2d{0.0, 0.0}, Point2d{1.0, 0.0})};
}

std::optional<StrokeShape> FindRectangle(const ViewPoint points[], int n, int minSides, bool snapRightAngles,
                                         const std::optional<CircleFit>& circle, const ViewMapping& mapping) {
  if (n <= 4) return std::nullopt;
  SegmentOptions options;
  options.tolerance = kSideTolerance;
  options.kinds = kSegmentLines;
  options.snapRightAngles = snapRightAngles;
  std::vector<FitPiece> sides;
  if (SegmentStroke(points, n, options, &sides) != 0) return std::nullopt;
  const int count = static_cast<int>(sides.size());
  const bool goesRound = minSides <= 3 || (circle && std::abs(circle->sweep) >= kClosedSweep);
  switch (count) {
    case 1:
      return minSides == 1 ? FallbackRectangle(points, n, mapping) : std::nullopt;
    case 2:
      if (minSides <= 2 && IsCorner(sides[0], sides[1])) {
        return RectangleOf(sides[0].start, sides[1].end, sides[0], mapping);
      }
      return std::nullopt;
    case 3:
      if (minSides <= 3 && AllCorners(sides, 2) && MeetsOutside(sides[0].start, sides[2].end, sides[1])) {
        const bool firstLonger =
            GetDistancePoint2d(sides[0].start, sides[0].end) > GetDistancePoint2d(sides[2].start, sides[2].end);
        return firstLonger ? RectangleOf(sides[0].start, sides[1].end, sides[0], mapping)
                           : RectangleOf(sides[2].end, sides[1].start, sides[0], mapping);
      }
      return std::nullopt;
    case 4:
      if (goesRound && AllCorners(sides, 4) && MeetsOutside(sides[0].start, sides[2].end, sides[1]) &&
          MeetsOutside(sides[1].start, sides[3].end, sides[2])) {
        return RectangleOf(sides[3].start, sides[0].end, sides[0], mapping);
      }
      return std::nullopt;
    case 5:
      // Drawn past its start: the first side may be part of one, so the
      // corners are taken where sides 1 and 3 end.
      if (goesRound && AllCorners(sides, 4) && MeetsOutside(sides[0].start, sides[2].end, sides[1]) &&
          MeetsOutside(sides[1].start, sides[3].end, sides[2]) &&
          MeetsOutside(sides[2].start, sides[4].end, sides[3])) {
        return RectangleOf(sides[0].end, sides[2].end, sides[0], mapping);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Plane constructions in view pixels used by the stroke fits and repairs.
#include "framework/strokes/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this a cross product of pixel vectors counts as zero: pixel
// coordinates are whole numbers or near them, so real crossings are far above.
constexpr double kParallelLimit = 1e-9;
}  // namespace

double AngleOfVector(Point2d from, Point2d to) {
  const Vector2d v = to - from;
  if (v.x == 0.0 && v.y == 0.0) return 0.0;
  const double degrees = std::atan2(v.y, v.x) / kDegreesToRadians;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

int SideOfLine(Point2d p1, Point2d p2, Point2d q) {
  const double cross = CrossVector2d(p2 - p1, q - p1);
  return (cross > 0.0) - (cross < 0.0);
}

std::optional<Point2d> IntersectLines(Point2d p1, Point2d p2, Point2d p3, Point2d p4) {
  const Vector2d d1 = p2 - p1;
  const Vector2d d2 = p4 - p3;
  const double denominator = CrossVector2d(d1, d2);
  const double scale = GetLengthVector2d(d1) * GetLengthVector2d(d2);
  if (scale == 0.0 || std::abs(denominator) <= kParallelLimit * scale) return std::nullopt;
  const double t = CrossVector2d(p3 - p1, d2) / denominator;
  return p1 + t * d1;
}

Point2d FootOnLine(Point2d p1, Point2d p2, Point2d q) {
  const Vector2d d = p2 - p1;
  const double lengthSquared = DotVector2d(d, d);
  if (lengthSquared == 0.0) return p1;
  return p1 + (DotVector2d(q - p1, d) / lengthSquared) * d;
}

Point2d PointAtDirection(Point2d from, double angle, double distance) {
  return from + Vector2d{distance * std::cos(angle), distance * std::sin(angle)};
}

double BisectorDirection(Point2d p1, Point2d p2, Point2d p3, Point2d p4, Point2d r, Point2d x) {
  const UnitVector2d u = CreateUnitVector2d(p2 - p1);
  const UnitVector2d v = CreateUnitVector2d(p4 - p3);
  // r - x = a u + b v: the signs of a and b pick the rays whose angle holds r.
  const Vector2d toR = r - x;
  const double det = u.x * v.y - u.y * v.x;
  double a = 1.0;
  double b = 1.0;
  if (det != 0.0) {
    a = (toR.x * v.y - toR.y * v.x) / det;
    b = (u.x * toR.y - u.y * toR.x) / det;
  }
  const double su = a < 0.0 ? -1.0 : 1.0;
  const double sv = b < 0.0 ? -1.0 : 1.0;
  const Vector2d bisector{su * u.x + sv * v.x, su * u.y + sv * v.y};
  // Only lines that never meet get here: any normal of them will do.
  if (bisector.x == 0.0 && bisector.y == 0.0) return std::atan2(u.x, -u.y);
  return std::atan2(bisector.y, bisector.x);
}

std::optional<std::array<Point2d, 2>> CircleIntersection(Point2d c1, double r1, Point2d c2, double r2) {
  const double d = GetDistancePoint2d(c1, c2);
  if (d == 0.0 || d > r1 + r2 + 1.0 || r1 > r2 + d + 1.0 || r2 > r1 + d + 1.0) return std::nullopt;
  const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double across = std::sqrt(std::max(0.0, r1 * r1 - along * along));
  const UnitVector2d u = CreateUnitVector2d(c2 - c1);
  const Point2d foot = c1 + along * u;
  const Vector2d normal{-u.y * across, u.x * across};
  return std::array<Point2d, 2>{foot + normal, foot - normal};
}

// Circle and arc fits of stroke points.
#include "framework/strokes/fit_circle.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/strokes/plane_geometry.h"

namespace {

struct Estimate {
  double radius;
  Point2d centre;
};

// The unsigned angle between two vectors, in degrees.
double AngleBetween(Vector2d a, Vector2d b) {
  return std::abs(std::atan2(CrossVector2d(a, b), DotVector2d(a, b))) / kDegreesToRadians;
}

}  // namespace

std::optional<PixelCircle> CircleThroughPoints(Point2d a, Point2d b, Point2d c) {
  // The circumcentre relative to b, where the perpendicular bisectors of ab
  // and bc meet; the segmentation computes millions of these per stroke.
  const Vector2d u = a - b;
  const Vector2d v = c - b;
  const double twiceArea = 2.0 * CrossVector2d(u, v);
  const double uu = DotVector2d(u, u);
  const double vv = DotVector2d(v, v);
  // Collinear or coincident points: no circle (relative to the triangle's
  // size, so that large strokes are judged like small ones).
  if (std::abs(twiceArea) <= 2e-12 * std::sqrt(uu * vv)) return std::nullopt;
  const Vector2d toCentre{(v.y * uu - u.y * vv) / twiceArea, (u.x * vv - v.x * uu) / twiceArea};
  return PixelCircle{b + toCentre, GetLengthVector2d(toCentre)};
}

std::optional<PixelCircle> FitCircleCentre(const ViewPoint points[], int n) {
  if (n < 3) return std::nullopt;
  // Reused between fits of one thread: the segmentation fits thousands of
  // runs per stroke, and a fresh buffer each time would dominate.
  thread_local std::vector<Estimate> estimates;
  estimates.clear();
  int b = static_cast<int>(n * 0.33 + 0.5);
  int c = static_cast<int>(n * 0.66 + 0.5);
  for (int k = 0; k < n - 1; ++k) {
    if (const std::optional<PixelCircle> circle =
            CircleThroughPoints(ToPoint2d(points[k]), ToPoint2d(points[b]), ToPoint2d(points[c]))) {
      estimates.push_back(Estimate{circle->radius, circle->centre});
    }
    if (++b == n) b = 0;
    if (++c == n) c = 0;
  }
  const int m = static_cast<int>(estimates.size());
  if (m == 0) return std::nullopt;
  const int drop = m >= 6 ? static_cast<int>(m * 0.3) : 0;
  // Only which estimates lie in the middle band matters, not their order.
  const auto byRadius = [](const Estimate& l, const Estimate& r) { return l.radius < r.radius; };
  const auto first = estimates.begin();
  if (drop > 0) {
    std::nth_element(first, first + drop, estimates.end(), byRadius);
    std::nth_element(first + drop, first + (m - drop), estimates.end(), byRadius);
  }
  double radius = 0.0;
  Point2d centre{0.0, 0.0};
  for (int i = drop; i < m - drop; ++i) {
    radius += estimates[i].radius;
    centre.x += estimates[i].centre.x;
    centre.y += estimates[i].centre.y;
  }
  const double kept = m - 2 * drop;
  centre = Point2d{centre.x / kept, centre.y / kept};
  return PixelCircle{centre, radius / kept};
}

std::optional<CircleFit> FitCircleByTriples(const ViewPoint points[], int n) {
  const std::optional<PixelCircle> circle = FitCircleCentre(points, n);
  if (!circle) return std::nullopt;
  return CircleFit{circle->centre, circle->radius, AngleOfVector(circle->centre, ToPoint2d(points[0])),
                   SweptAngle(points, n, circle->centre)};
}

std::optional<PixelCircle> FitCircleLeastSquares(const ViewPoint points[], int n) {
  if (n < 3) return std::nullopt;
  // Relative to the first point, so that the sums stay small.
  const Point2d origin = ToPoint2d(points[0]);
  Eigen::Matrix3d normal = Eigen::Matrix3d::Zero();
  Eigen::Vector3d right = Eigen::Vector3d::Zero();
  for (int i = 0; i < n; ++i) {
    const Vector2d p = ToPoint2d(points[i]) - origin;
    const Eigen::Vector3d row{p.x, p.y, 1.0};
    normal += row * row.transpose();
    right += row * (p.x * p.x + p.y * p.y);
  }
  const Eigen::FullPivLU<Eigen::Matrix3d> solve(normal);
  if (!solve.isInvertible()) return std::nullopt;
  const Eigen::Vector3d a = solve.solve(right);
  const Point2d centre = origin + Vector2d{0.5 * a.x(), 0.5 * a.y()};
  const double squared = a.z() + 0.25 * (a.x() * a.x() + a.y() * a.y());
  if (!(squared > 0.0)) return std::nullopt;
  return PixelCircle{centre, std::sqrt(squared)};
}

std::optional<CircleFit> ArcFromThreePoints(Point2d s, Point2d m, Point2d e) {
  const std::optional<PixelCircle> circle = CircleThroughPoints(s, m, e);
  if (!circle) return std::nullopt;
  double sweep = AngleBetween(s - circle->centre, e - circle->centre);
  // The arc passes the far side of the chord when m lies with the centre.
  if (SideOfLine(s, e, m) == SideOfLine(s, e, circle->centre)) sweep = 360.0 - sweep;
  if (CrossVector2d(m - s, e - s) < 0.0) sweep = -sweep;
  return CircleFit{circle->centre, circle->radius, AngleOfVector(circle->centre, s), sweep};
}

double SweptAngle(const ViewPoint points[], int n, Point2d centre) {
  double turned = 0.0;
  for (int i = 1; i < n; ++i) {
    const Vector2d a = ToPoint2d(points[i - 1]) - centre;
    const Vector2d b = ToPoint2d(points[i]) - centre;
    turned += std::atan2(CrossVector2d(a, b), DotVector2d(a, b));
  }
  return turned / kDegreesToRadians;
}

double MaxRadialDeviation(const ViewPoint points[], int n, Point2d centre, double radius, double stopAbove) {
  double largest = 0.0;
  for (int i = 0; i < n; ++i) {
    const double deviation = std::abs(GetDistancePoint2d(ToPoint2d(points[i]), centre) - radius);
    if (deviation > largest) {
      largest = deviation;
      if (largest > stopAbove) break;
    }
  }
  return largest;
}

double MeanRadialDeviation(const ViewPoint points[], int n, Point2d centre, double radius) {
  if (n <= 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += std::abs(GetDistancePoint2d(ToPoint2d(points[i]), centre) - radius);
  return sum / n;
}

double MeanDistance(const ViewPoint points[], int n, Point2d centre) {
  if (n <= 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += GetDistancePoint2d(ToPoint2d(points[i]), centre);
  return sum / n;
}

double ArcSagitta(Point2d first, Point2d last, Point2d through, const PixelCircle& circle) {
  const Point2d chordMiddle{(first.x + last.x) * 0.5, (first.y + last.y) * 0.5};
  const double offset = GetDistancePoint2d(circle.centre, chordMiddle);
  // A run that ends where it began bulges across the whole circle.
  if (GetDistancePoint2d(first, last) < 1.0) return circle.radius + offset;
  const bool pastHalf = SideOfLine(first, last, through) == SideOfLine(first, last, circle.centre) &&
                        SideOfLine(first, last, circle.centre) != 0;
  return pastHalf ? circle.radius + offset : circle.radius - offset;
}

// Circle and arc fits of stroke points.
#include "framework/strokes/fit_circle.h"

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

std::optional<Circle> CircleThroughPoints(Point2d a, Point2d b, Point2d c) {
  const Point2d m1{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
  const Point2d m2{(b.x + c.x) * 0.5, (b.y + c.y) * 0.5};
  // The perpendicular bisectors of ab and bc meet at the centre.
  const Point2d m1Far = m1 + Vector2d{a.y - b.y, b.x - a.x};
  const Point2d m2Far = m2 + Vector2d{c.y - b.y, b.x - c.x};
  const std::optional<Point2d> centre = IntersectLines(m1, m1Far, m2, m2Far);
  if (!centre) return std::nullopt;
  return Circle{*centre, GetDistancePoint2d(*centre, b)};
}

std::optional<CircleFit> FitCircleByTriples(const ViewPoint points[], int n) {
  if (n < 3) return std::nullopt;
  // Reused between fits of one thread: the segmentation fits thousands of
  // runs per stroke, and a fresh buffer each time would dominate.
  thread_local std::vector<Estimate> estimates;
  estimates.clear();
  int b = static_cast<int>(n * 0.33 + 0.5);
  int c = static_cast<int>(n * 0.66 + 0.5);
  for (int k = 0; k < n - 1; ++k) {
    if (const std::optional<Circle> circle =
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
  return CircleFit{centre, radius / kept, AngleOfVector(centre, ToPoint2d(points[0])),
                   SweptAngle(points, n, centre)};
}

std::optional<CircleFit> ArcFromThreePoints(Point2d s, Point2d m, Point2d e) {
  const std::optional<Circle> circle = CircleThroughPoints(s, m, e);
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

double ArcSagitta(Point2d first, Point2d last, Point2d through, const Circle& circle) {
  const Point2d chordMiddle{(first.x + last.x) * 0.5, (first.y + last.y) * 0.5};
  const double offset = GetDistancePoint2d(circle.centre, chordMiddle);
  // A run that ends where it began bulges across the whole circle.
  if (GetDistancePoint2d(first, last) < 1.0) return circle.radius + offset;
  const bool pastHalf = SideOfLine(first, last, through) == SideOfLine(first, last, circle.centre) &&
                        SideOfLine(first, last, circle.centre) != 0;
  return pastHalf ? circle.radius + offset : circle.radius - offset;
}

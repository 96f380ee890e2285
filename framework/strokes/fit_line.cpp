// Least-squares lines of stroke points, by the principal axis of the points'
// spread: the direction does not depend on how the stroke lies in the view.
#include "framework/strokes/fit_line.h"

#include <Eigen/Eigenvalues>
#include <cmath>

namespace {

// Far enough apart that a deviation measured from p and q is exact to well
// below a pixel, near enough to stay far from overflow.
constexpr double kLineHalfLength = 1000.0;

FittedLine LineOfSpread(double n, double sx, double sy, double sxx, double sxy, double syy) {
  const Point2d mean{sx / n, sy / n};
  Eigen::Matrix2d spread;
  spread << sxx - sx * mean.x, sxy - sx * mean.y, sxy - sx * mean.y, syy - sy * mean.y;
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> solver;
  // The closed form of a 2 x 2 matrix: the iterative solver costs many
  // times more, and the segmentation fits lines by the thousand.
  solver.computeDirect(spread);
  // Eigenvalues ascend: the last vector is the direction of largest spread.
  const Eigen::Vector2d direction = solver.eigenvectors().col(1);
  const Vector2d along{kLineHalfLength * direction.x(), kLineHalfLength * direction.y()};
  return FittedLine{mean - along, mean + along};
}

}  // namespace

FittedLine FitLine(const ViewPoint points[], int n) {
  if (n < 3) return FittedLine{ToPoint2d(points[0]), ToPoint2d(points[n > 1 ? 1 : 0])};
  StrokeMoments moments(points, n);
  return moments.FitLine(0, n - 1);
}

double LineDeviation(const ViewPoint points[], int n, Point2d p, Point2d q, double stopAbove) {
  if (n < 3) return 0.0;
  const Vector2d d = q - p;
  const double length = GetLengthVector2d(d);
  double largest = 0.0;
  for (int i = 0; i < n; ++i) {
    const Point2d point = ToPoint2d(points[i]);
    const double distance =
        length == 0.0 ? GetDistancePoint2d(point, q) : std::abs(CrossVector2d(d, point - p)) / length;
    if (distance > largest) {
      largest = distance;
      if (largest > stopAbove) break;
    }
  }
  return largest;
}

StrokeMoments::StrokeMoments(const ViewPoint points[], int n) : points_(points), prefix_(n + 1) {
  for (int i = 0; i < n; ++i) {
    const std::int64_t x = points[i].x;
    const std::int64_t y = points[i].y;
    const Sums& before = prefix_[i];
    prefix_[i + 1] = Sums{before.x + x, before.y + y, before.xx + x * x, before.xy + x * y, before.yy + y * y};
  }
}

FittedLine StrokeMoments::FitLine(int first, int last) const {
  const int n = last - first + 1;
  if (n < 3) return FittedLine{ToPoint2d(points_[first]), ToPoint2d(points_[n > 1 ? first + 1 : first])};
  const Sums& a = prefix_[first];
  const Sums& b = prefix_[last + 1];
  return LineOfSpread(n, static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y),
                      static_cast<double>(b.xx - a.xx), static_cast<double>(b.xy - a.xy),
                      static_cast<double>(b.yy - a.yy));
}

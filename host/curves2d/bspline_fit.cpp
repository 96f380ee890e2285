// Interpolation solves the collocation system, which is banded and totally
// positive, so Gaussian elimination needs no pivoting (de Boor); knots are
// the averages of the chord-length parameters (Piegl and Tiller 9.8), which
// keeps the system well conditioned. Everything is computed relative to the
// first point.
#include "host/curves2d/bspline_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/vecmath/tolerance.h"

namespace {

// A banded system without pivoting (the collocation matrix is totally
// positive, the normal equations of a fit positive definite): row i holds
// columns i - width .. i + width at offsets 0 .. 2 width.
bool SolveBanded(std::vector<std::vector<double>>& band, std::vector<Vector2d>& rhs, int n, int width) {
  for (int k = 0; k < n; ++k) {
    const double pivot = band[k][width];
    if (std::fabs(pivot) < 1e-300) return false;
    for (int i = k + 1; i <= std::min(n - 1, k + width); ++i) {
      const double factor = band[i][k - i + width] / pivot;
      if (factor == 0.0) continue;
      for (int j = k; j <= std::min(n - 1, k + width); ++j) band[i][j - i + width] -= factor * band[k][j - k + width];
      rhs[i] = rhs[i] - factor * rhs[k];
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    Vector2d sum = rhs[k];
    for (int j = k + 1; j <= std::min(n - 1, k + width); ++j) sum = sum - band[k][j - k + width] * rhs[j];
    rhs[k] = (1.0 / band[k][width]) * sum;
  }
  return true;
}

std::vector<Point2d> DropNearPoints(const Point2d* points, int count, double tolerance) {
  std::vector<Point2d> kept;
  for (int i = 0; i < count; ++i) {
    const bool near = !kept.empty() && GetDistancePoint2d(kept.back(), points[i]) <= tolerance;
    if (!near) {
      kept.push_back(points[i]);
    } else if (i == count - 1 && kept.size() > 1) {
      kept.back() = points[i];
    }
  }
  return kept;
}

int Interpolate(BspCurve2d* out, const std::vector<Point2d>& points, int order) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return kCurveDegenerate;
  order = std::min(order, n);
  const int p = order - 1;
  std::vector<double> params(n, 0.0);
  double total = 0.0;
  for (int i = 1; i < n; ++i) {
    total += GetDistancePoint2d(points[i - 1], points[i]);
    params[i] = total;
  }
  for (double& t : params) t /= total;
  params[n - 1] = 1.0;

  BspCurve2d curve{};
  int err = AllocBspCurve2dData(&curve, n, order);
  if (err != kCurveOk) return err;
  for (int i = 0; i < order; ++i) {
    curve.knots[i] = 0.0;
    curve.knots[n + i] = 1.0;
  }
  for (int j = 1; j < n - p; ++j) {
    double sum = 0.0;
    for (int i = j; i < j + p; ++i) sum += params[i];
    curve.knots[j + p] = sum / p;
  }
  std::vector<std::vector<double>> band(n, std::vector<double>(2 * p + 1, 0.0));
  std::vector<Vector2d> rhs(n);
  for (int k = 0; k < n; ++k) {
    const int span = FindBspSpan(curve.knots, n, order, params[k]);
    BspBasis basis;
    BspBasisDerivatives(curve.knots, span, order, params[k], 0, &basis);
    for (int j = 0; j < order; ++j) {
      const int column = span - p + j;
      if (std::abs(column - k) <= p) band[k][column - k + p] = basis.values[0][j];
    }
    rhs[k] = points[k] - points[0];
  }
  if (!SolveBanded(band, rhs, n, p)) {
    FreeBspCurve2dData(&curve);
    return kCurveNoSolution;
  }
  for (int i = 0; i < n; ++i) curve.poles[i] = points[0] + rhs[i];
  // Exactly through the end points, whatever the rounding of the solve.
  curve.poles[0] = points[0];
  curve.poles[n - 1] = points[n - 1];
  *out = curve;
  return kCurveOk;
}

// Least squares with poleCount poles and clamped uniform knots through the
// source's ends; answers the largest distance at the samples.
int FitWith(const std::vector<double>& u, const std::vector<Point2d>& samples, int order, int poleCount,
            BspCurve2d* out, double* deviation) {
  BspCurve2d curve{};
  int err = AllocBspCurve2dData(&curve, poleCount, order);
  if (err != kCurveOk) return err;
  const int spans = poleCount - order + 1;
  for (int i = 0; i < order; ++i) {
    curve.knots[i] = 0.0;
    curve.knots[poleCount + i] = 1.0;
  }
  for (int i = 1; i < spans; ++i) curve.knots[order - 1 + i] = static_cast<double>(i) / spans;
  const Point2d origin = samples.front();
  const Point2d last = samples.back();
  // A sample touches only the order poles of its span, so the normal
  // equations are banded: building and solving them is linear in the samples.
  const int inner = poleCount - 2;
  const int width = order - 1;
  std::vector<std::vector<double>> band(inner, std::vector<double>(2 * width + 1, 0.0));
  std::vector<Vector2d> rhs(inner, Vector2d{0.0, 0.0});
  for (std::size_t k = 1; k + 1 < samples.size(); ++k) {
    const int span = FindBspSpan(curve.knots, poleCount, order, u[k]);
    BspBasis basis;
    BspBasisDerivatives(curve.knots, span, order, u[k], 0, &basis);
    const int first = span - order + 1;
    // The fixed end poles move to the right-hand side.
    const double lastWeight = span == poleCount - 1 ? basis.values[0][order - 1] : 0.0;
    const Vector2d target = (samples[k] - origin) - lastWeight * (last - origin);
    for (int a = 0; a < order; ++a) {
      const int i = first + a - 1;  // the unknown of pole first + a
      if (i < 0 || i >= inner) continue;
      rhs[i] = rhs[i] + basis.values[0][a] * target;
      for (int b = 0; b < order; ++b) {
        const int j = first + b - 1;
        if (j >= 0 && j < inner) band[i][j - i + width] += basis.values[0][a] * basis.values[0][b];
      }
    }
  }
  if (inner > 0 && !SolveBanded(band, rhs, inner, width)) {
    FreeBspCurve2dData(&curve);
    return kCurveNoSolution;
  }
  curve.poles[0] = origin;
  curve.poles[poleCount - 1] = last;
  for (int i = 0; i < inner; ++i) curve.poles[i + 1] = origin + rhs[i];
  double worst = 0.0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    Point2d p{};
    EvaluateBspCurve2d(&curve, u[k], &p);
    worst = std::max(worst, GetDistancePoint2d(p, samples[k]));
  }
  *deviation = worst;
  *out = curve;
  return kCurveOk;
}

}  // namespace

int CreateBspCurve2dFromPoints(BspCurve2d* out, const Point2d* points, int count, int order) {
  return CreateBspCurve2dFromPointsEx(out, points, count, order, GetDistanceTolerance());
}

int CreateBspCurve2dFromPointsEx(BspCurve2d* out, const Point2d* points, int count, int order, double tolerance) {
  if (!out || !points || count < 1 || order < 2) return kCurveInvalidArgument;
  return Interpolate(out, DropNearPoints(points, count, std::max(tolerance, GetDistanceTolerance())), order);
}

int ApproximateBspCurve2d(const BspCurve2d* source, double tolerance, BspCurve2d* out) {
  if (!IsValidBspCurve2d(source) || !out || tolerance <= 0.0) return kCurveInvalidArgument;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(source, &start, &end);
  // Samples at the source's own parameters, dense within every span.
  std::vector<double> u;
  std::vector<Point2d> samples;
  const int perSpan = 12;
  for (int span = source->order - 1; span < source->poleCount; ++span) {
    const double a = source->knots[span], b = source->knots[span + 1];
    if (b <= a) continue;
    for (int i = samples.empty() ? 0 : 1; i <= perSpan; ++i) {
      const double t = a + (b - a) * i / perSpan;
      Point2d p{};
      EvaluateBspCurve2d(source, t, &p);
      u.push_back((t - start) / (end - start));
      samples.push_back(p);
    }
  }
  // Grow the pole count until the fit holds; the source itself always does.
  for (int poles = source->order; poles < source->poleCount; poles += std::max(1, poles / 4)) {
    BspCurve2d fit{};
    double deviation = 0.0;
    const int err = FitWith(u, samples, source->order, poles, &fit, &deviation);
    if (err == kCurveOk && deviation <= tolerance) {
      *out = fit;
      return kCurveOk;
    }
    if (err == kCurveOk) FreeBspCurve2dData(&fit);
  }
  return CopyBspCurve2dData(source, out);
}

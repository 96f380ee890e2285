// Interpolation solves the collocation system, which is banded and totally
// positive, so Gaussian elimination needs no pivoting (de Boor); knots are
// the averages of the chord-length parameters (Piegl and Tiller 9.8), which
// keeps the system well conditioned. Everything is computed relative to the
// first point.
#include "host/curves2d/bspline_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "host/curves2d/bezier_span.h"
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

// Chord-length parameters on [0, 1]; *total (may be null) the polygon's length.
std::vector<double> ChordParameters(const std::vector<Point2d>& points, double* total = nullptr) {
  const std::size_t n = points.size();
  std::vector<double> params(n, 0.0);
  double length = 0.0;
  for (std::size_t i = 1; i < n; ++i) {
    length += GetDistancePoint2d(points[i - 1], points[i]);
    params[i] = length;
  }
  for (double& t : params) t /= length;
  params[n - 1] = 1.0;
  if (total != nullptr) *total = length;
  return params;
}

// A clamped curve's knots whose interior ones average p = order - 1
// parameters at a time (Piegl and Tiller 9.8): one pole a parameter.
int AllocAveragedKnots(BspCurve2d* curve, const std::vector<double>& params, int order) {
  const int poles = static_cast<int>(params.size());
  const int p = order - 1;
  const int err = AllocBspCurve2dData(curve, poles, order);
  if (err != kCurveOk) return err;
  for (int i = 0; i < order; ++i) {
    curve->knots[i] = 0.0;
    curve->knots[poles + i] = 1.0;
  }
  for (int j = 1; j < poles - p; ++j) {
    double sum = 0.0;
    for (int i = j; i < j + p; ++i) sum += params[i];
    curve->knots[j + p] = sum / p;
  }
  return kCurveOk;
}

// Row `row` of the banded collocation system: the basis at t.
void SetCollocationRow(const BspCurve2d& curve, double t, int row, int width, std::vector<std::vector<double>>* band) {
  const int p = curve.order - 1;
  const int span = FindBspSpan(curve.knots, curve.poleCount, curve.order, t);
  BspBasis basis;
  BspBasisDerivatives(curve.knots, span, curve.order, t, 0, &basis);
  for (int j = 0; j < curve.order; ++j) {
    const int column = span - p + j;
    if (std::abs(column - row) <= width) (*band)[row][column - row + width] = basis.values[0][j];
  }
}

// Solves the system for the poles, relative to the first point, and hands
// the curve out; the curve's data is freed when the system has no solution.
int SolveForPoles(BspCurve2d* curve, std::vector<std::vector<double>>& band, std::vector<Vector2d>& rhs, int width,
                  const std::vector<Point2d>& points, BspCurve2d* out) {
  const int poles = curve->poleCount;
  if (!SolveBanded(band, rhs, poles, width)) {
    FreeBspCurve2dData(curve);
    return kCurveNoSolution;
  }
  for (int i = 0; i < poles; ++i) curve->poles[i] = points[0] + rhs[i];
  // Exactly through the end points, whatever the rounding of the solve.
  curve->poles[0] = points[0];
  curve->poles[poles - 1] = points.back();
  *out = *curve;
  return kCurveOk;
}

int Interpolate(BspCurve2d* out, const std::vector<Point2d>& points, int order) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return kCurveDegenerate;
  order = std::min(order, n);
  const int p = order - 1;
  const std::vector<double> params = ChordParameters(points);

  BspCurve2d curve{};
  const int err = AllocAveragedKnots(&curve, params, order);
  if (err != kCurveOk) return err;
  std::vector<std::vector<double>> band(n, std::vector<double>(2 * p + 1, 0.0));
  std::vector<Vector2d> rhs(n);
  for (int k = 0; k < n; ++k) {
    SetCollocationRow(curve, params[k], k, p, &band);
    rhs[k] = points[k] - points[0];
  }
  return SolveForPoles(&curve, band, rhs, p, points, out);
}

// One pole more than points: the first parameter counts twice in the knot
// averages (Piegl and Tiller 9.2.2), and the extra row makes the first span
// leave the start along the tangent, scaled by the polygon's length as they
// advise.
int InterpolateWithStartTangent(BspCurve2d* out, const std::vector<Point2d>& points, int order, UnitVector2d tangent) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return kCurveDegenerate;
  order = std::min(order, n + 1);
  const int p = order - 1;
  const int poles = n + 1;
  double total = 0.0;
  const std::vector<double> params = ChordParameters(points, &total);
  std::vector<double> doubled(params);
  doubled.insert(doubled.begin(), 0.0);
  BspCurve2d curve{};
  const int err = AllocAveragedKnots(&curve, doubled, order);
  if (err != kCurveOk) return err;
  // Rows: the start, the tangent at the start, then the other points.
  const int width = p + 1;
  std::vector<std::vector<double>> band(poles, std::vector<double>(2 * width + 1, 0.0));
  std::vector<Vector2d> rhs(poles);
  band[0][width] = 1.0;
  rhs[0] = {0.0, 0.0};
  // C'(0) = p / knots[p + 1] (P1 - P0).
  band[1][width - 1] = -1.0;
  band[1][width] = 1.0;
  rhs[1] = (curve.knots[p + 1] / p * total) * tangent;
  for (int k = 1; k < n; ++k) {
    SetCollocationRow(curve, params[k], k + 1, width, &band);
    rhs[k + 1] = points[k] - points[0];
  }
  return SolveForPoles(&curve, band, rhs, width, points, out);
}

// The source's points at its own parameters, mapped onto [0, 1].
struct Samples {
  std::vector<double> u;
  std::vector<Point2d> points;
};

// Every stride-th sample, and the last.
Samples Thinned(const Samples& samples, int stride) {
  Samples thinned;
  for (std::size_t k = 0; k < samples.u.size(); k += stride) {
    thinned.u.push_back(samples.u[k]);
    thinned.points.push_back(samples.points[k]);
  }
  if (thinned.u.back() != samples.u.back()) {
    thinned.u.push_back(samples.u.back());
    thinned.points.push_back(samples.points.back());
  }
  return thinned;
}

// The stride that leaves the breaks' sparsest span kSamplesPerFitSpan
// samples to shape it.
constexpr int kSamplesPerFitSpan = 32;

int Stride(const Samples& samples, const std::vector<double>& breaks) {
  int fewest = static_cast<int>(samples.u.size());
  int inSpan = 0;
  std::size_t span = 1;  // the span ending at breaks[span]
  for (const double u : samples.u) {
    while (span + 1 < breaks.size() && u >= breaks[span]) {
      fewest = std::min(fewest, inSpan);
      inSpan = 0;
      ++span;
    }
    ++inSpan;
  }
  fewest = std::min(fewest, inSpan);
  return std::max(1, fewest / kSamplesPerFitSpan);
}

// How well a fit holds in one span of its breaks.
struct SpanFit {
  double deviation;  // the largest at the samples
  int samples;
};

// Least squares on the knots made by the breaks (0, interior breaks, 1),
// with the source's end points kept.
int FitOnBreaks(const Samples& samples, int order, const std::vector<double>& breaks, BspCurve2d* out,
                std::vector<SpanFit>* spanFits) {
  const int spans = static_cast<int>(breaks.size()) - 1;
  const int poleCount = spans + order - 1;
  BspCurve2d curve{};
  int err = AllocBspCurve2dData(&curve, poleCount, order);
  if (err != kCurveOk) return err;
  for (int i = 0; i < order; ++i) {
    curve.knots[i] = 0.0;
    curve.knots[poleCount + i] = 1.0;
  }
  for (int i = 1; i < spans; ++i) curve.knots[order - 1 + i] = breaks[i];
  const Point2d origin = samples.points.front();
  const Point2d last = samples.points.back();
  const std::size_t count = samples.u.size();
  // The samples come in order along the curve, so a walk meets each span
  // once; it hands every sample with its first pole and basis to visit.
  const auto walk = [&](const auto& visit) {
    int span = order - 1;
    BspSpanBasis basis(curve.knots, span, order);
    double weights[kMaxBspOrder];
    for (std::size_t k = 0; k < count; ++k) {
      if (span < poleCount - 1 && samples.u[k] >= curve.knots[span + 1]) {
        while (span < poleCount - 1 && samples.u[k] >= curve.knots[span + 1]) ++span;
        basis = BspSpanBasis(curve.knots, span, order);
      }
      basis.Evaluate(samples.u[k], weights);
      visit(k, span - order + 1, weights);
    }
  };
  // A sample touches only the order poles of its span, so the normal
  // equations are banded: building and solving them is linear in the samples.
  const int inner = poleCount - 2;
  const int width = order - 1;
  std::vector<std::vector<double>> band(inner, std::vector<double>(2 * width + 1, 0.0));
  std::vector<Vector2d> rhs(inner, Vector2d{0.0, 0.0});
  walk([&](std::size_t k, int firstPole, const double* weights) {
    if (k == 0 || k + 1 == count) return;
    // The fixed end poles move to the right-hand side.
    const double lastWeight = firstPole + order == poleCount ? weights[order - 1] : 0.0;
    const Vector2d target = (samples.points[k] - origin) - lastWeight * (last - origin);
    for (int a = 0; a < order; ++a) {
      const int i = firstPole + a - 1;  // the unknown of pole firstPole + a
      if (i < 0 || i >= inner) continue;
      rhs[i] = rhs[i] + weights[a] * target;
      for (int b = 0; b < order; ++b) {
        const int j = firstPole + b - 1;
        if (j >= 0 && j < inner) band[i][j - i + width] += weights[a] * weights[b];
      }
    }
  });
  if (inner > 0 && !SolveBanded(band, rhs, inner, width)) {
    FreeBspCurve2dData(&curve);
    return kCurveNoSolution;
  }
  curve.poles[0] = origin;
  curve.poles[poleCount - 1] = last;
  for (int i = 0; i < inner; ++i) curve.poles[i + 1] = origin + rhs[i];
  spanFits->assign(spans, SpanFit{0.0, 0});
  walk([&](std::size_t k, int firstPole, const double* weights) {
    Vector2d offset = origin - samples.points[k];
    for (int a = 0; a < order; ++a) offset = offset + weights[a] * (curve.poles[firstPole + a] - origin);
    SpanFit& fit = (*spanFits)[firstPole];
    fit.deviation = std::max(fit.deviation, DotVector2d(offset, offset));
    ++fit.samples;
  });
  for (SpanFit& fit : *spanFits) fit.deviation = std::sqrt(fit.deviation);
  *out = curve;
  return kCurveOk;
}

// The breaks with every span that deviates too far cut into pieces: an
// order-4 fit's deviation falls with the fourth power of its spans' length,
// so the cut follows the deviation's fourth root, within 2 to 4 pieces, and
// each piece keeps samples enough for its poles.
std::vector<double> Refined(const std::vector<double>& breaks, const std::vector<SpanFit>& fits, int order,
                            double tolerance) {
  std::vector<double> refined{breaks.front()};
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    if (fits[i].deviation > tolerance) {
      const int wanted = static_cast<int>(std::ceil(std::pow(fits[i].deviation / tolerance, 0.25)));
      const int pieces = std::min({std::max(wanted, 2), 4, fits[i].samples / order});
      for (int k = 1; k < pieces; ++k) refined.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * k / pieces);
    }
    refined.push_back(breaks[i + 1]);
  }
  return refined;
}

}  // namespace

int CreateBspCurve2dFromPoints(BspCurve2d* out, const Point2d* points, int count, int order) {
  return CreateBspCurve2dFromPointsEx(out, points, count, order, GetDistanceTolerance());
}

int CreateBspCurve2dFromPointsEx(BspCurve2d* out, const Point2d* points, int count, int order, double tolerance) {
  if (!out || !points || count < 1 || order < 2) return kCurveInvalidArgument;
  return Interpolate(out, DropNearPoints(points, count, std::max(tolerance, GetDistanceTolerance())), order);
}

int CreateBspCurve2dFromPointsWithStartTangent(BspCurve2d* out, const Point2d* points, int count, int order,
                                               UnitVector2d tangent) {
  if (!out || !points || count < 1 || order < 2) return kCurveInvalidArgument;
  return InterpolateWithStartTangent(out, DropNearPoints(points, count, GetDistanceTolerance()), order, tangent);
}

int ApproximateBspCurve2d(const BspCurve2d* source, double tolerance, BspCurve2d* out) {
  if (!IsValidBspCurve2d(source) || !out || tolerance <= 0.0) return kCurveInvalidArgument;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(source, &start, &end);
  // Samples at the source's own parameters, several within every span: the
  // fit's spans are never shorter than the source's.
  Samples samples;
  constexpr int kSamplesPerSpan = 6;
  for (const BezierSpan& span : GetBezierSpans(source)) {
    const double a = span.piece.low, b = span.piece.high;
    for (int i = samples.points.empty() ? 0 : 1; i <= kSamplesPerSpan; ++i) {
      const double s = static_cast<double>(i) / kSamplesPerSpan;
      samples.u.push_back((a + (b - a) * s - start) / (end - start));
      samples.points.push_back(span.base + EvaluateBezier(span.piece.points, source->order - 1, s));
    }
  }
  // One span, then more only where the fit strays; a fit that needs as many
  // poles as the source has is no approximation, and the source itself is.
  // While the spans are few, every stride-th sample shapes them as well;
  // breaks that hold on those are fitted and checked again on all samples.
  std::vector<double> breaks{0.0, 1.0};
  bool checkAll = false;
  while (static_cast<int>(breaks.size()) + source->order - 2 < source->poleCount) {
    const int stride = checkAll ? 1 : Stride(samples, breaks);
    const Samples used = stride > 1 ? Thinned(samples, stride) : Samples{};
    BspCurve2d fit{};
    std::vector<SpanFit> fits;
    if (FitOnBreaks(stride > 1 ? used : samples, source->order, breaks, &fit, &fits) != kCurveOk) {
      if (stride == 1) break;
      checkAll = true;
      continue;
    }
    const bool holds =
        std::all_of(fits.begin(), fits.end(), [&](const SpanFit& span) { return span.deviation <= tolerance; });
    if (holds && stride == 1) {
      *out = fit;
      return kCurveOk;
    }
    FreeBspCurve2dData(&fit);
    checkAll = holds;
    if (holds) continue;
    for (SpanFit& span : fits) span.samples *= stride;  // about as many of all the samples
    std::vector<double> refined = Refined(breaks, fits, source->order, tolerance);
    if (refined.size() == breaks.size()) break;  // nowhere left to cut
    breaks = std::move(refined);
  }
  return CopyBspCurve2dData(source, out);
}

// B-spline evaluation and knot insertion after the standard algorithms of
// de Boor and Boehm (as in Piegl and Tiller's book): evaluation uses the
// basis functions of the one span that holds the parameter.
#include "host/curves2d/bspline_basis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/curves2d/bezier_span.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_numeric.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"

// Evaluates B-spline curves one knot span at a time and edits their knots and poles. FindBspSpan
// picks a non-empty span, and the basis functions or de Boor's triangle then need just the poles
// span - order + 1 to span. The validity test walks the knots and guards insertion, closedness and
// length; evaluation makes a constant-time check instead and relies on the knots being in order
// already. Knot insertion gives the curve new arrays, whereas the pole setter and the line fill
// write into the existing ones.
bool IsValidBspCurve2d(const BspCurve2d* curve) {
  if (!curve || !curve->poles || !curve->knots || curve->order < 2 || curve->order > kMaxBspOrder) return false;
  if (curve->poleCount < curve->order || curve->knotCount != curve->poleCount + curve->order) return false;
  for (int i = 1; i < curve->knotCount; ++i) {
    // Written as a negation so that a NaN knot, which fails any comparison, is rejected too. Equal
    // neighbours pass, since knots may repeat.
    if (!(curve->knots[i] >= curve->knots[i - 1])) return false;
  }
  // Knots that never decrease may still all be equal across the domain, which would leave no
  // non-empty span to evaluate.
  return curve->knots[curve->poleCount] > curve->knots[curve->order - 1];
}

// Either output may be null. Knots 0 1 2 3 4 5 with order 3 and 3 poles have the domain [2, 3].
void GetBspCurve2dParameterRange(const BspCurve2d* curve, double* start, double* end) {
  if (start) *start = curve->knots[curve->order - 1];
  if (end) *end = curve->knots[curve->poleCount];
}

int FindBspSpan(const double* knots, int poleCount, int order, double t) {
  const int low = order - 1;
  int high = poleCount - 1;
  while (high > low && knots[high] >= knots[poleCount]) --high;  // skip empty spans at the end
  // The end of the domain belongs to no half-open span, so it goes to the last non-empty one; a
  // larger t continues that span's polynomial.
  if (t >= knots[high + 1]) return high;
  if (t <= knots[low]) {
    // The first knot of the domain may repeat beyond index low, so step on to a span with some
    // width.
    int span = low;
    while (span < high && knots[span + 1] <= knots[low]) ++span;
    return span;
  }
  // knots[span] <= t < knots[span + 1]
  const double* upper = std::upper_bound(knots + low, knots + high + 1, t);
  // With order 3, 4 poles and knots 0 0 0 1 2 2 2, t = 0.5 gives span 2 and t = 1 gives span 3.
  return static_cast<int>(upper - knots) - 1;
}

void BspBasisDerivatives(const double* knots, int span, int order, double t, int derivatives, BspBasis* out) {
  // Fixed-size work arrays: evaluation sits in every inner loop of the
  // nearest-point and intersection searches.
  const int p = order - 1;
  // Left uninitialised on purpose: every entry is written before it is read.
  double ndu[kMaxBspOrder][kMaxBspOrder];
  double left[kMaxBspOrder], right[kMaxBspOrder];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // The table has two uses: below the diagonal it keeps knot differences, on and above it the
      // basis values, with column j holding degree j. The derivatives need both.
      ndu[j][r] = right[r + 1] + left[j - r];
      // A zero knot difference counts as a zero term, the usual 0/0 convention for repeated knots.
      const double temp = ndu[j][r] == 0.0 ? 0.0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  auto& ders = out->values;
  // Clears every requested row, because the loops below stop at k = p: the second derivative of an
  // order 2 curve stays zero.
  for (int k = 0; k <= derivatives; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] = 0.0;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  if (derivatives == 0) return;
  double a[2][kMaxBspOrder] = {};
  // The k-th derivative of function r is a weighted sum of degree p - k functions. The weights for
  // k come from those for k - 1, so two rows of a, swapped after each k, are enough.
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= derivatives && k <= p; ++k) {
      double d = 0.0;
      const int rk = r - k;
      const int pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] == 0.0 ? 0.0 : a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // j1 and j2 keep rk + j within the degree p - k functions that are nonzero on this span; the
      // two end terms are handled by the separate branches.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] == 0.0 ? 0.0 : (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] == 0.0 ? 0.0 : -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // The factors left out above: p for the first derivative, p (p - 1) for the second, so 3 and 6
  // for a cubic.
  double factor = p;
  for (int k = 1; k <= derivatives && k <= p; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= (p - k);
  }
}

// Keeps the knots pointer without copying, so the array must outlive this object and stay
// unchanged, or inverse_ no longer fits it.
BspSpanBasis::BspSpanBasis(const double* knots, int span, int order) : knots_(knots), span_(span), order_(order) {
  for (int j = 1; j < order; ++j) {
    for (int r = 0; r < j; ++r) {
      // Equals right[r + 1] + left[j - r] in Evaluate, where t cancels out; that is why it can be
      // inverted once for all samples.
      const double width = knots[span + r + 1] - knots[span + 1 - j + r];
      inverse_[j][r] = width == 0.0 ? 0.0 : 1.0 / width;
    }
  }
}

// values needs room for order entries. The recurrence runs in place: saved carries the share of
// the old values[r] that belongs to the next function.
void BspSpanBasis::Evaluate(double t, double* values) const {
  double left[kMaxBspOrder], right[kMaxBspOrder];
  values[0] = 1.0;
  for (int j = 1; j < order_; ++j) {
    left[j] = t - knots_[span_ + 1 - j];
    right[j] = knots_[span_ + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double temp = values[r] * inverse_[j][r];
      values[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    values[j] = saved;
  }
}

namespace {

// The constant-time part of the validity test: evaluation sits in inner
// loops, and the knot order was checked where the curve came in.
bool IsEvaluable(const BspCurve2d* curve) {
  return curve && curve->poles && curve->knots && curve->order >= 2 && curve->order <= kMaxBspOrder &&
         curve->poleCount >= curve->order && curve->knotCount == curve->poleCount + curve->order;
}

}  // namespace

// out needs room for derivatives + 1 vectors.
int EvaluateBspCurve2dDerivatives(const BspCurve2d* curve, double t, int derivatives, Vector2d* out) {
  if (!IsEvaluable(curve) || !out || derivatives < 0 || derivatives > kMaxBspDerivatives)
    return kCurveInvalidArgument;
  const int order = curve->order;
  const int span = FindBspSpan(curve->knots, curve->poleCount, order, t);
  BspBasis basis;
  BspBasisDerivatives(curve->knots, span, order, t, derivatives, &basis);
  const auto& ders = basis.values;
  // Sums relative to the span's first pole keep far-away curves precise.
  const Point2d base = curve->poles[span - order + 1];
  for (int k = 0; k <= derivatives; ++k) {
    Vector2d sum{0.0, 0.0};
    for (int j = 0; j < order; ++j) sum = sum + ders[k][j] * (curve->poles[span - order + 1 + j] - base);
    out[k] = sum;
  }
  // Only the point gets the base back: the basis functions sum to 1, so their derivatives sum to 0
  // and a shift of the poles drops out.
  out[0] = out[0] + Vector2d{base.x, base.y};
  return kCurveOk;
}

int EvaluateBspCurve2d(const BspCurve2d* curve, double t, Point2d* point) {
  if (!IsEvaluable(curve) || !point) return kCurveInvalidArgument;
  // De Boor's triangle: convex combinations only, so the point stays as
  // precise as the poles however far from the origin they lie.
  const int order = curve->order;
  const int p = order - 1;
  const int span = FindBspSpan(curve->knots, curve->poleCount, order, t);
  Point2d d[kMaxBspOrder];
  for (int j = 0; j <= p; ++j) d[j] = curve->poles[span - p + j];
  for (int r = 1; r <= p; ++r) {
    // Downwards, because d[j] needs d[j - 1] still from the previous level.
    for (int j = p; j >= r; --j) {
      const double low = curve->knots[span - p + j];
      const double high = curve->knots[span + 1 + j - r];
      // For knots 0 0 0 1 1 1 and t = 0.5 each alpha is 0.5: poles (0, 0), (1, 2), (2, 0) become
      // (0.5, 1), (1.5, 1) and then the point (1, 1).
      const double alpha = high > low ? (t - low) / (high - low) : 0.0;
      d[j] = InterpolatePoint2d(d[j - 1], d[j], alpha);
    }
  }
  *point = d[p];
  return kCurveOk;
}

int InsertKnotBspCurve2d(BspCurve2d* curve, double t, int times) {
  if (!IsValidBspCurve2d(curve) || times < 0) return kCurveInvalidArgument;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(curve, &start, &end);
  // Only inside the domain: the ends of a clamped curve are full already.
  if (t <= start || t >= end) return kCurveOutOfRange;
  if (times == 0) return kCurveOk;
  const int p = curve->order - 1;
  const int n = curve->poleCount;
  // If t is already a knot, this is the index of its last copy, which the pole ranges below count
  // on.
  const int span = FindBspSpan(curve->knots, n, curve->order, t);
  int multiplicity = 0;
  for (int i = 0; i < curve->knotCount; ++i) {
    // Exact comparison: a knot that differs from t by rounding counts as a separate knot.
    if (curve->knots[i] == t) ++multiplicity;
  }
  // More than p copies would break the curve apart at t, and the work array would run out of
  // poles.
  if (multiplicity + times > p) return kCurveInvalidArgument;

  BspCurve2d result{};
  int err = AllocBspCurve2dData(&result, n + times, curve->order);
  // The curve has not been touched yet, so a failed allocation leaves it whole.
  if (err != kCurveOk) return err;
  result.form = curve->form;
  const double* uk = curve->knots;
  for (int i = 0; i <= span; ++i) result.knots[i] = uk[i];
  for (int i = 1; i <= times; ++i) result.knots[span + i] = t;
  for (int i = span + 1; i < curve->knotCount; ++i) result.knots[i + times] = uk[i];
  for (int i = 0; i <= span - p; ++i) result.poles[i] = curve->poles[i];
  // Poles up to span - p and from span - multiplicity on are unaffected by t; the latter just move
  // up by times.
  for (int i = span - multiplicity; i < n; ++i) result.poles[i + times] = curve->poles[i];
  std::vector<Point2d> work(curve->poles + span - p, curve->poles + span - p + p - multiplicity + 1);
  int last = 0;
  for (int j = 1; j <= times; ++j) {
    last = span - p + j;
    for (int i = 0; i <= p - j - multiplicity; ++i) {
      const double alpha = (t - uk[last + i]) / (uk[i + span + 1] - uk[last + i]);
      work[i] = InterpolatePoint2d(work[i], work[i + 1], alpha);
    }
    // Each round yields one final pole at either end of the work row. For knots 0 0 0 1 1 1 and t
    // = 0.5 inserted once, poles 1 and 2 become the midpoints of P0 P1 and P1 P2.
    result.poles[last] = work[0];
    result.poles[span + times - j - multiplicity] = work[p - j - multiplicity];
  }
  // What remains of the last round fills the gap between the two runs of final poles.
  for (int i = last + 1; i < span - multiplicity; ++i) result.poles[i] = work[i - last];
  // Released only after the last read, since uk points into the old knots.
  FreeBspCurve2dData(curve);
  *curve = result;
  return kCurveOk;
}

int GetPolesBspCurve2d(const BspCurve2d* curve, Point2d* out) {
  if (!curve || !curve->poles || !out) return kCurveInvalidArgument;
  std::copy_n(curve->poles, curve->poleCount, out);
  return kCurveOk;
}

// Moves the curve only for t between knots[index] and knots[index + order]; the knots stay as they
// are.
int SetPoleBspCurve2d(BspCurve2d* curve, int index, Point2d pole) {
  if (!curve || !curve->poles) return kCurveInvalidArgument;
  if (index < 0 || index >= curve->poleCount) return kCurveOutOfRange;
  curve->poles[index] = pole;
  return kCurveOk;
}

// The caller sets order and poleCount and provides room for poleCount + order knots; knotCount is
// written here.
int SetBspCurve2dFromLine(BspCurve2d* curve, const Line2d* line) {
  if (!curve || !curve->poles || !curve->knots || !line || curve->order < 2 || curve->poleCount < curve->order)
    return kCurveInvalidArgument;
  const int n = curve->poleCount;
  const int order = curve->order;
  Point2d start{}, end{};
  GetLine2dEndPoints(line, &start, &end);
  for (int i = 0; i < n; ++i) curve->poles[i] = InterpolatePoint2d(start, end, static_cast<double>(i) / (n - 1));
  // Clamped, with interior knots at the Greville-consistent uniform places so
  // that equally spaced poles give a uniform speed.
  const int spans = n - order + 1;
  for (int i = 0; i < order; ++i) {
    curve->knots[i] = 0.0;
    curve->knots[n + i] = 1.0;
  }
  // With 5 poles and order 3 there are 3 spans, giving the knots 0 0 0 1/3 2/3 1 1 1.
  for (int i = 1; i < spans; ++i) curve->knots[order - 1 + i] = static_cast<double>(i) / spans;
  curve->knotCount = n + order;
  return kCurveOk;
}

// Compares evaluated points rather than the first and last poles, which an unclamped curve does
// not pass through.
int IsClosedBspCurve2d(const BspCurve2d* curve, int* closed) {
  if (!IsValidBspCurve2d(curve) || !closed) return kCurveInvalidArgument;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(curve, &start, &end);
  Point2d first{}, last{};
  EvaluateBspCurve2d(curve, start, &first);
  EvaluateBspCurve2d(curve, end, &last);
  *closed = IsEqualPoint2d(first, last) ? 1 : 0;
  return kCurveOk;
}

int GetLengthBspCurve2d(const BspCurve2d* curve, double* length) {
  if (!IsValidBspCurve2d(curve) || !length) return kCurveInvalidArgument;
  // Each span's speed from the derivative of its Bezier piece: far cheaper
  // than the B-spline's own derivative at every quadrature node.
  const int p = curve->order - 1;
  double sum = 0.0;
  for (const BezierSpan& span : GetBezierSpans(curve)) {
    const Vector2d* points = span.piece.points;
    Vector2d hodograph[kMaxBspOrder];
    // The derivative of a degree p piece is a degree p - 1 Bezier with these control vectors.
    // Being differences, they need no base point.
    for (int i = 0; i < p; ++i) hodograph[i] = static_cast<double>(p) * (points[i + 1] - points[i]);
    // Over the piece's own parameter, whose derivative carries the span's width.
    sum += IntegrateGauss([&](double s) { return GetLengthVector2d(EvaluateBezier(hodograph, p - 1, s)); }, 0.0, 1.0,
                          4);
  }
  *length = sum;
  return kCurveOk;
}

// Roots of a line's or conic's implicit form along a B-spline by Bernstein
// subdivision: a piece whose coefficients keep one sign holds no crossing,
// one with a single sign change holds exactly one (Descartes' rule for the
// Bernstein basis), refined by Newton's method kept inside its bracket; the
// same rule on the derivative finds where a piece comes nearest zero.
#include "host/curves2d/bspline_implicit_roots.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/bezier_span.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"

namespace {

// A conic's value is of twice the curve's degree.
constexpr int kMaxDegree = 2 * (kMaxBspOrder - 1);
// Halving a span this often leaves pieces far below any tolerance.
constexpr int kMaxDepth = 40;

struct Polynomial {
  double c[kMaxDegree + 1];
  int degree;
};

void ValueAndSlope(const Polynomial& f, double s, double* value, double* slope) {
  double d[kMaxDegree + 1];
  std::copy(f.c, f.c + f.degree + 1, d);
  for (int r = 1; r < f.degree; ++r) {
    for (int j = 0; j <= f.degree - r; ++j) d[j] = (1.0 - s) * d[j] + s * d[j + 1];
  }
  *value = (1.0 - s) * d[0] + s * d[1];
  *slope = f.degree * (d[1] - d[0]);
}

double ValueAt(const Polynomial& f, double s) {
  double value = 0.0, slope = 0.0;
  ValueAndSlope(f, s, &value, &slope);
  return value;
}

Polynomial Derivative(const Polynomial& f) {
  Polynomial d{};
  d.degree = std::max(f.degree - 1, 0);
  for (int i = 0; i < f.degree; ++i) d.c[i] = f.degree * (f.c[i + 1] - f.c[i]);
  return d;
}

void Halve(const Polynomial& f, Polynomial* left, Polynomial* right) {
  double d[kMaxDegree + 1];
  std::copy(f.c, f.c + f.degree + 1, d);
  left->degree = right->degree = f.degree;
  left->c[0] = d[0];
  right->c[f.degree] = d[f.degree];
  for (int r = 1; r <= f.degree; ++r) {
    for (int j = 0; j <= f.degree - r; ++j) d[j] = 0.5 * (d[j] + d[j + 1]);
    left->c[r] = d[0];
    right->c[f.degree - r] = d[f.degree - r];
  }
}

// Sign changes of the coefficients, zeros passed over.
int SignChanges(const Polynomial& f) {
  int changes = 0, last = 0;
  for (int i = 0; i <= f.degree; ++i) {
    const int sign = f.c[i] > 0.0 ? 1 : (f.c[i] < 0.0 ? -1 : 0);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

// The root of f in [low, high], where f has opposite signs at the ends:
// Newton's step when it stays inside the bracket, halving otherwise.
double RefineRoot(const Polynomial& f, double low, double high) {
  double fLow = ValueAt(f, low);
  double s = 0.5 * (low + high);
  for (int iteration = 0; iteration < 100; ++iteration) {
    double value = 0.0, slope = 0.0;
    ValueAndSlope(f, s, &value, &slope);
    if (value == 0.0) return s;
    if ((value > 0.0) == (fLow > 0.0)) {
      low = s;
      fLow = value;
    } else {
      high = s;
    }
    // s is now an end of the bracket, so a converging step lands on it.
    double next = slope != 0.0 ? s - value / slope : low - 1.0;
    if (next < low || next > high) next = 0.5 * (low + high);
    if (std::fabs(next - s) <= 1e-15) return next;
    s = next;
  }
  return s;
}

struct Found {
  double s;  // on the span, in [0, 1]
  bool crossing;
};

// The isolation over the piece [low, high] of the span, whose own
// coefficients are piece; span is the value over the whole span, which the
// refinement uses so that no rounding of the halving builds up.
void Isolate(const Polynomial& span, const Polynomial& piece, double low, double high, double band, int depth,
             std::vector<Found>* found) {
  const auto [least, most] = std::minmax_element(piece.c, piece.c + piece.degree + 1);
  if (*least > band || *most < -band) return;  // no point within the band
  const double first = piece.c[0], last = piece.c[piece.degree];
  const int changes = SignChanges(piece);
  if (changes == 1 && first != 0.0 && last != 0.0) {
    found->push_back({RefineRoot(span, low, high), true});
    return;
  }
  const Polynomial slope = Derivative(piece);
  const int turns = SignChanges(slope);
  if (changes == 0) {
    // One sign throughout: the piece comes nearest zero at an end, or at the
    // one turn of its value when the derivative changes sign once.
    const double sign = *most > 0.0 ? 1.0 : -1.0;
    const double startSlope = sign * slope.c[0], endSlope = sign * slope.c[slope.degree];
    if (turns == 0 || (turns == 1 && startSlope > 0.0 && endSlope < 0.0)) {
      // Monotone, or rising to a peak: the ends are the low points.
      if (startSlope >= 0.0 && std::fabs(first) <= band) found->push_back({low, false});
      if (endSlope <= 0.0 && std::fabs(last) <= band) found->push_back({high, false});
      return;
    }
    if (turns == 1 && startSlope < 0.0 && endSlope > 0.0) {
      const double turn = RefineRoot(Derivative(span), low, high);
      if (std::fabs(ValueAt(span, turn)) <= band) found->push_back({turn, false});
      return;
    }
  }
  // Lying within the band, where rounding decides the signs: the piece's
  // turn, or else its nearest sample, stands for it.
  if (std::max(-*least, *most) <= band || depth >= kMaxDepth) {
    const bool turning = turns == 1 && slope.c[0] != 0.0 && slope.c[slope.degree] != 0.0;
    double best = turning ? RefineRoot(Derivative(span), low, high) : low;
    for (const double s : {low, 0.5 * (low + high), high}) {
      if (std::fabs(ValueAt(span, s)) < std::fabs(ValueAt(span, best))) best = s;
    }
    found->push_back({best, false});
    return;
  }
  Polynomial left{}, right{};
  Halve(piece, &left, &right);
  const double middle = 0.5 * (low + high);
  Isolate(span, left, low, middle, band, depth + 1, found);
  Isolate(span, right, middle, high, band, depth + 1, found);
}

// The form's value over one span, from the span's Bezier points.
Polynomial SpanValue(const ImplicitForm2d& form, const BezierPiece& piece, Point2d base, int p) {
  Polynomial f{};
  const Vector2d axis{form.axis.x, form.axis.y};
  const Vector2d offset = base - form.origin;
  if (form.isLine) {
    f.degree = p;
    for (int i = 0; i <= p; ++i) f.c[i] = CrossVector2d(axis, offset + piece.points[i]);
    return f;
  }
  double x[kMaxBspOrder], y[kMaxBspOrder];
  for (int i = 0; i <= p; ++i) {
    const Vector2d r = offset + piece.points[i];
    x[i] = DotVector2d(r, axis) / form.majorRadius;
    y[i] = CrossVector2d(axis, r) / form.minorRadius;
  }
  // The product of two Bernstein polynomials of degree p is of degree 2p
  // with coefficients C(p, i) C(p, j) / C(2p, i + j).
  double single[kMaxBspOrder] = {1.0}, product[kMaxDegree + 1] = {1.0};
  for (int k = 1; k <= p; ++k) single[k] = single[k - 1] * (p - k + 1) / k;
  for (int k = 1; k <= 2 * p; ++k) product[k] = product[k - 1] * (2 * p - k + 1) / k;
  f.degree = 2 * p;
  std::fill(f.c, f.c + 2 * p + 1, 0.0);
  for (int i = 0; i <= p; ++i) {
    for (int j = 0; j <= p; ++j) f.c[i + j] += single[i] * single[j] * (x[i] * x[j] + y[i] * y[j]);
  }
  const double scale = 0.5 * std::min(form.majorRadius, form.minorRadius);
  for (int k = 0; k <= 2 * p; ++k) f.c[k] = (f.c[k] / product[k] - 1.0) * scale;
  return f;
}

double FormValue(const ImplicitForm2d& form, Point2d point) {
  const Vector2d axis{form.axis.x, form.axis.y};
  const Vector2d r = point - form.origin;
  if (form.isLine) return CrossVector2d(axis, r);
  const double x = DotVector2d(r, axis) / form.majorRadius, y = CrossVector2d(axis, r) / form.minorRadius;
  return (x * x + y * y - 1.0) * 0.5 * std::min(form.majorRadius, form.minorRadius);
}

ImplicitRoot2d RootAt(const BspCurve2d* curve, const ImplicitForm2d& form, double t, bool crossing, double* value) {
  ImplicitRoot2d root{t, {}, crossing};
  EvaluateBspCurve2d(curve, t, &root.point);
  *value = std::fabs(FormValue(form, root.point));
  return root;
}

// Touching roots next to another root with the value within the band all
// the way between them are one meeting: the crossing stays, or the nearer.
void MergeTouches(const BspCurve2d* curve, const ImplicitForm2d& form, double band,
                  std::vector<std::pair<ImplicitRoot2d, double>>* candidates, std::vector<ImplicitRoot2d>* roots) {
  std::sort(candidates->begin(), candidates->end(),
            [](const auto& x, const auto& y) { return x.first.param < y.first.param; });
  std::vector<std::pair<ImplicitRoot2d, double>> kept;
  for (const auto& candidate : *candidates) {
    if (!kept.empty() && (!kept.back().first.crossing || !candidate.first.crossing)) {
      const double from = kept.back().first.param, to = candidate.first.param;
      bool joined = true;
      for (const double f : {0.25, 0.5, 0.75}) {
        double value = 0.0;
        RootAt(curve, form, from + f * (to - from), false, &value);
        joined = joined && value <= band;
      }
      if (joined) {
        const bool replace = candidate.first.crossing ? !kept.back().first.crossing
                                                      : !kept.back().first.crossing && candidate.second < kept.back().second;
        if (replace) kept.back() = candidate;
        continue;
      }
    }
    kept.push_back(candidate);
  }
  for (const auto& [root, value] : kept) roots->push_back(root);
}

}  // namespace

int FindImplicitRootsOnBspline(const BspCurve2d* curve, const ImplicitForm2d& form, double band,
                               std::vector<ImplicitRoot2d>* roots, bool* lying) {
  if (!IsValidBspCurve2d(curve) || !roots || !lying) return kCurveInvalidArgument;
  const int p = curve->order - 1;
  std::vector<std::pair<ImplicitRoot2d, double>> candidates;
  std::vector<Found> found;
  *lying = true;
  for (int span = p; span < curve->poleCount; ++span) {
    const double low = curve->knots[span], high = curve->knots[span + 1];
    if (high <= low) continue;
    BezierPiece piece{};
    Point2d base{};
    GetSpanBezierPiece(curve, span, &piece, &base);
    const Polynomial value = SpanValue(form, piece, base, p);
    const auto [least, most] = std::minmax_element(value.c, value.c + value.degree + 1);
    *lying = *lying && std::max(-*least, *most) <= band;
    found.clear();
    Isolate(value, value, 0.0, 1.0, band, 0, &found);
    for (const Found& f : found) {
      const double t = std::clamp(low + f.s * (high - low), low, high);
      ImplicitRoot2d root{t, base + EvaluateBezier(piece.points, p, f.s), f.crossing};
      candidates.push_back({root, std::fabs(FormValue(form, root.point))});
    }
  }
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(curve, &start, &end);
  if (*lying) {
    double unused = 0.0;
    roots->push_back(RootAt(curve, form, start, false, &unused));
    roots->push_back(RootAt(curve, form, end, false, &unused));
    return kCurveOk;
  }
  for (const double t : {start, end}) {
    double value = 0.0;
    const ImplicitRoot2d root = RootAt(curve, form, t, false, &value);
    if (value <= band) candidates.push_back({root, value});
  }
  MergeTouches(curve, form, band, &candidates, roots);
  return kCurveOk;
}

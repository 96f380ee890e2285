// Nearest points. Lines, circles, circular arcs and boxes have closed forms;
// a full ellipse is solved by bisection on the root of its foot equation
// (after Eberly, "Distance from a point to an ellipse"), which is exact to
// rounding and needs no trigonometry; elliptical arcs whose foot lies off
// the arc and composites are sampled piece by piece and the promising
// samples polished by Newton's method on (P(t) - q) . P'(t) = 0; B-splines
// are searched by subdivision of their spans' Bezier pieces, pruned by the
// boxes of their control points, and polished the same way on flat pieces.
#include "host/curves2d/curve_project.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/curves2d/bezier_span.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/range.h"
#include "host/vecmath/tolerance.h"

namespace {

constexpr int kSamplesPerPiece = 8;

struct Candidate {
  double param;
  Point2d point;
  double distance;
};

Candidate At(const TypedCurve2d* curve, double param, Point2d q) {
  Point2d p{};
  EvaluateTypedCurve2d(curve, param, &p);
  return {param, p, GetDistancePoint2d(p, q)};
}

Candidate Polish(const TypedCurve2d* curve, Candidate best, double low, double high, Point2d q) {
  // A parameter step this small moves the point by far less than the
  // distance tolerance; chasing rounding beyond it only costs evaluations.
  const double converged = 1e-10 * (high - low);
  for (int iteration = 0; iteration < 30; ++iteration) {
    Vector2d d1{}, d2{};
    EvaluateTypedCurve2dDerivatives(curve, best.param, &d1, &d2);
    const Vector2d offset = best.point - q;
    const double f = DotVector2d(offset, d1);
    double slope = DotVector2d(d1, d1) + DotVector2d(offset, d2);
    // Near a centre of curvature the full slope vanishes: fall back on the
    // Gauss-Newton slope, which never points uphill.
    if (slope <= 0.0) slope = DotVector2d(d1, d1);
    if (slope <= 0.0) break;
    double step = std::clamp(best.param - f / slope, low, high) - best.param;
    // A step against the end of the bracket cannot help: the nearest point
    // then lies beyond it, where another sample looks.
    if (std::fabs(step) <= converged) break;
    // Small steps are in Newton's quadratic range, where the distance is
    // too flat for rounding to show the gain: take them as they are.
    if (std::fabs(step) <= 1e-6 * (high - low)) {
      best = At(curve, best.param + step, q);
      continue;
    }
    bool moved = false;
    for (int halving = 0; halving < 12 && !moved; ++halving, step *= 0.5) {
      const Candidate next = At(curve, best.param + step, q);
      if (next.distance < best.distance) {
        best = next;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return best;
}

// Samples every piece, then polishes only the samples that are local
// minima and could still hide the nearest point: the curve between a
// sample's neighbours stays within one neighbouring chord of it.
int NearestBySampling(const TypedCurve2d* curve, Point2d q, Candidate* result) {
  std::vector<double> breaks;
  const int err = GetTypedCurve2dPieces(curve, &breaks);
  if (err != kCurveOk) return err;
  const int perPiece = kSamplesPerPiece;
  std::vector<Candidate> samples;
  samples.reserve((breaks.size() - 1) * perPiece + 1);
  samples.push_back(At(curve, breaks.front(), q));
  for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    for (int i = 1; i <= perPiece; ++i) {
      samples.push_back(At(curve, breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / perPiece, q));
    }
  }
  Candidate best = samples.front();
  for (const Candidate& sample : samples) {
    if (sample.distance < best.distance) best = sample;
  }
  const std::size_t last = samples.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i == last ? last : i + 1;
    const double here = samples[i].distance;
    if (here > samples[before].distance || here > samples[after].distance) continue;
    const double chord = std::max(GetDistancePoint2d(samples[before].point, samples[i].point),
                                  GetDistancePoint2d(samples[i].point, samples[after].point));
    if (here - chord > best.distance) continue;
    const Candidate polished = Polish(curve, samples[i], samples[before].param, samples[after].param, q);
    if (polished.distance < best.distance) best = polished;
  }
  *result = best;
  return kCurveOk;
}

// How near to q the points' box comes: no curve inside their hull is nearer.
template <class Points>
double BoxDistance(const Points& points, int count, Point2d q) {
  double lowX = points(0).x, highX = lowX, lowY = points(0).y, highY = lowY;
  for (int i = 1; i < count; ++i) {
    lowX = std::min(lowX, points(i).x);
    highX = std::max(highX, points(i).x);
    lowY = std::min(lowY, points(i).y);
    highY = std::max(highY, points(i).y);
  }
  const double dx = std::max({lowX - q.x, 0.0, q.x - highX});
  const double dy = std::max({lowY - q.y, 0.0, q.y - highY});
  return std::sqrt(dx * dx + dy * dy);
}

// A piece whose inner control points lie between the ends of its chord and
// within a tenth of its length from it turns by less than about four fifths
// of a radian: along it the distance to a point has no minimum inside
// but the one Newton's method finds from the chord's foot, unless the point
// lies beyond the centre of curvature, where the piece's ends are the
// nearest and are candidates already. Squares only: this runs at every step.
constexpr double kFlatDeviation = 0.1;

bool IsFlat(const BezierPiece& piece, int p) {
  const Vector2d chord = piece.points[p] - piece.points[0];
  const double length = DotVector2d(chord, chord);
  const double tolerance = GetDistanceTolerance() * GetDistanceTolerance();
  if (length <= tolerance) {
    // Ends together: flat only when the whole piece is no bigger than a point.
    for (int i = 1; i < p; ++i) {
      const Vector2d offset = piece.points[i] - piece.points[0];
      if (DotVector2d(offset, offset) > tolerance) return false;
    }
    return true;
  }
  for (int i = 1; i < p; ++i) {
    const Vector2d offset = piece.points[i] - piece.points[0];
    const double along = DotVector2d(offset, chord);
    const double across = CrossVector2d(chord, offset);
    if (along < 0.0 || along > length || across * across > kFlatDeviation * kFlatDeviation * length * length) {
      return false;
    }
  }
  return true;
}

// The point, first and second derivative of a piece at s in [0, 1].
void EvaluatePiece(const BezierPiece& piece, int p, double s, Vector2d* point, Vector2d* first, Vector2d* second) {
  Vector2d d1[kMaxBspOrder];
  Vector2d d2[kMaxBspOrder];
  for (int i = 0; i < p; ++i) d1[i] = static_cast<double>(p) * (piece.points[i + 1] - piece.points[i]);
  for (int i = 0; i + 1 < p; ++i) d2[i] = static_cast<double>(p - 1) * (d1[i + 1] - d1[i]);
  *point = EvaluateBezier(piece.points, p, s);
  *first = EvaluateBezier(d1, p - 1, s);
  *second = p >= 2 ? EvaluateBezier(d2, p - 2, s) : Vector2d{0.0, 0.0};
}

// Newton's method on (B(s) - q) . B'(s) = 0 over one flat piece, with the
// safeguards of Polish; q is relative to the piece's base.
double PolishPiece(const BezierPiece& piece, int p, double s, Vector2d q) {
  Vector2d point{}, first{}, second{};
  EvaluatePiece(piece, p, s, &point, &first, &second);
  double distance = GetLengthVector2d(point - q);
  for (int iteration = 0; iteration < 30; ++iteration) {
    const Vector2d offset = point - q;
    const double f = DotVector2d(offset, first);
    double slope = DotVector2d(first, first) + DotVector2d(offset, second);
    if (slope <= 0.0) slope = DotVector2d(first, first);
    if (slope <= 0.0) break;
    double step = std::clamp(s - f / slope, 0.0, 1.0) - s;
    if (std::fabs(step) <= 1e-10) break;
    const bool small = std::fabs(step) <= 1e-6;
    bool moved = false;
    for (int halving = 0; halving < 12 && !moved; ++halving, step *= 0.5) {
      Vector2d nextPoint{}, nextFirst{}, nextSecond{};
      EvaluatePiece(piece, p, s + step, &nextPoint, &nextFirst, &nextSecond);
      const double nextDistance = GetLengthVector2d(nextPoint - q);
      if (small || nextDistance < distance) {
        s += step;
        point = nextPoint;
        first = nextFirst;
        second = nextSecond;
        distance = nextDistance;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return s;
}

// The nearest point by subdivision: a piece whose control box is no nearer
// than the best point cannot hold a nearer one; a flat piece is polished by
// Newton's method from the foot of the point on its chord; any other piece
// is halved, nearer half first. The ends of every piece lie on the curve
// and are candidates for nothing more than their distance.
void SearchPiece(const BspCurve2d* bsp, const BezierPiece& piece, Point2d base, Point2d q, int depth,
                 Candidate* best) {
  const int p = bsp->order - 1;
  for (const int end : {0, p}) {
    const Point2d point = base + piece.points[end];
    const double distance = GetDistancePoint2d(point, q);
    if (distance < best->distance) *best = {end == 0 ? piece.low : piece.high, point, distance};
  }
  if (IsFlat(piece, p) || depth >= 40) {
    const Vector2d chord = piece.points[p] - piece.points[0];
    const double length = DotVector2d(chord, chord);
    const double s = length > 0.0 ? std::clamp(DotVector2d(q - base - piece.points[0], chord) / length, 0.0, 1.0)
                                  : 0.5;
    const double foot = PolishPiece(piece, p, s, q - base);
    const Point2d point = base + EvaluateBezier(piece.points, p, foot);
    const double distance = GetDistancePoint2d(point, q);
    if (distance < best->distance) *best = {piece.low + (piece.high - piece.low) * foot, point, distance};
    return;
  }
  BezierPiece halves[2];
  SplitBezierPiece(piece, p, &halves[0], &halves[1]);
  double bounds[2];
  for (int i = 0; i < 2; ++i) {
    const BezierPiece& half = halves[i];
    bounds[i] = BoxDistance([&half, base](int k) { return base + half.points[k]; }, p + 1, q);
  }
  const int first = bounds[1] < bounds[0] ? 1 : 0;
  for (const int i : {first, 1 - first}) {
    if (bounds[i] < best->distance) SearchPiece(bsp, halves[i], base, q, depth + 1, best);
  }
}

// A B-spline span lies in the hull of its poles, and more tightly in the
// hull of its Bezier points, so a span whose boxes are farther than the best
// point found so far cannot hold a nearer one. Spans are taken nearest pole
// box first, the walk stops at the first pole box beyond the best, and each
// span left is searched by subdivision of its Bezier piece.
// Spans beyond within are not searched either: when the curve comes no
// nearer than that, the answer is the start of the nearest span.
int NearestOnBspline(const TypedCurve2d* curve, Point2d q, Candidate* result, double within) {
  const auto* bsp = static_cast<const BspCurve2d*>(curve->curve);
  if (!IsValidBspCurve2d(bsp)) return kCurveInvalidArgument;
  struct Span {
    double bound;
    int index;
  };
  std::vector<Span> spans;
  const int order = bsp->order;
  const int p = order - 1;
  for (int span = p; span < bsp->poleCount; ++span) {
    if (bsp->knots[span + 1] <= bsp->knots[span]) continue;
    const Point2d* poles = bsp->poles + span - p;
    spans.push_back({BoxDistance([poles](int i) { return poles[i]; }, order, q), span});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.bound < b.bound; });
  const Candidate start = At(curve, bsp->knots[spans.front().index], q);
  Candidate best = start;
  best.distance = std::min(best.distance, within);
  for (const Span& span : spans) {
    if (span.bound >= best.distance) break;
    BezierPiece piece{};
    Point2d base{};
    GetSpanBezierPiece(bsp, span.index, &piece, &base);
    if (BoxDistance([&piece, base](int i) { return base + piece.points[i]; }, order, q) >= best.distance) continue;
    SearchPiece(bsp, piece, base, q, 0, &best);
  }
  // Every point found is nearer than the best before it.
  *result = best.distance < within || best.distance == start.distance ? best : start;
  return kCurveOk;
}

// The foot of (y0, y1) >= 0 on the quarter ellipse with radii e0 >= e1.
void QuarterEllipseFoot(double e0, double e1, double y0, double y1, double* x0, double* x1) {
  if (y1 > 0.0) {
    if (y0 > 0.0) {
      const double z0 = y0 / e0, z1 = y1 / e1;
      double g = z0 * z0 + z1 * z1 - 1.0;
      if (g == 0.0) {
        *x0 = y0;
        *x1 = y1;
        return;
      }
      const double r0 = (e0 / e1) * (e0 / e1);
      const double n0 = r0 * z0;
      double s0 = z1 - 1.0;
      double s1 = g < 0.0 ? 0.0 : std::sqrt(n0 * n0 + z1 * z1) - 1.0;
      double s = 0.0;
      for (int i = 0; i < 200; ++i) {
        s = 0.5 * (s0 + s1);
        if (s == s0 || s == s1) break;
        const double ratio0 = n0 / (s + r0), ratio1 = z1 / (s + 1.0);
        g = ratio0 * ratio0 + ratio1 * ratio1 - 1.0;
        if (g > 0.0) {
          s0 = s;
        } else if (g < 0.0) {
          s1 = s;
        } else {
          break;
        }
      }
      *x0 = r0 * y0 / (s + r0);
      *x1 = y1 / (s + 1.0);
      return;
    }
    *x0 = 0.0;
    *x1 = e1;
    return;
  }
  const double numer0 = e0 * y0, denom0 = e0 * e0 - e1 * e1;
  if (numer0 < denom0) {
    const double ratio = numer0 / denom0;
    *x0 = e0 * ratio;
    *x1 = e1 * std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
  } else {
    *x0 = e0;
    *x1 = 0.0;
  }
}

// The angle parameter of the foot of q on the full ellipse.
double EllipseFootAngle(Point2d center, UnitVector2d u, double a, double b, Point2d q) {
  const Vector2d r = q - center;
  double along = DotVector2d(r, {u.x, u.y});
  double across = CrossVector2d({u.x, u.y}, r);
  // Work with the longer radius first; the quarter solution needs it.
  const bool swapped = b > a;
  if (swapped) std::swap(along, across);
  const double e0 = std::max(a, b), e1 = std::min(a, b);
  double x0 = 0.0, x1 = 0.0;
  QuarterEllipseFoot(e0, e1, std::fabs(along), std::fabs(across), &x0, &x1);
  x0 = std::copysign(x0, along);
  x1 = std::copysign(x1, across);
  if (swapped) std::swap(x0, x1);
  double angle = std::atan2(x1 / b, x0 / a);
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  return angle;
}

bool AngleOnArc(const Arc2d* arc, double angle, double* ratio) {
  const double sign = arc->sense ? 1.0 : -1.0;
  double offset = std::fmod(sign * (angle - arc->startAngle), 2.0 * std::numbers::pi);
  if (offset < 0.0) offset += 2.0 * std::numbers::pi;
  if (offset > arc->sweepAngle) return false;
  *ratio = offset / arc->sweepAngle;
  return true;
}

// The nearer of the unbounded foot (when on the arc) and the two ends.
Candidate NearestOnCircularArc(const Arc2d* arc, Point2d q) {
  const TypedCurve2d curve{const_cast<Arc2d*>(arc), kCurveKindArc};
  Candidate best = At(&curve, 0.0, q);
  const Candidate end = At(&curve, 1.0, q);
  if (end.distance < best.distance) best = end;
  const Vector2d radial = q - arc->center;
  if (GetLengthVector2d(radial) < GetZeroTolerance()) return best;  // every point is as near
  // The circle's own angle is measured from its first axis.
  const Vector2d axis{arc->majorAxis.x, arc->majorAxis.y};
  const double angle = std::atan2(CrossVector2d(axis, radial), DotVector2d(axis, radial));
  double ratio = 0.0;
  if (AngleOnArc(arc, angle, &ratio)) {
    const Candidate foot = At(&curve, ratio, q);
    if (foot.distance < best.distance) best = foot;
  }
  return best;
}

int Nearest(const TypedCurve2d* curve, Point2d q, Candidate* result, double within = HUGE_VAL) {
  if (!curve || !curve->curve || !result) return kCurveInvalidArgument;
  switch (curve->kind & 0xFF) {
    case kCurveKindLine: {
      const auto* line = static_cast<const Line2d*>(curve->curve);
      double t = 0.0;
      ProjectPointOnLine2d(line, q, &t);
      *result = At(curve, std::clamp(t, std::min(line->startParam, line->endParam),
                                     std::max(line->startParam, line->endParam)), q);
      return kCurveOk;
    }
    case kCurveKindPoint: *result = At(curve, 0.0, q); return kCurveOk;
    case kCurveKindBox: {
      Point2d corners[4];
      GetOriginRectangle2d(static_cast<const Box2d*>(curve->curve), corners);
      Candidate best{0.0, corners[0], GetDistancePoint2d(corners[0], q)};
      for (int side = 0; side < 4; ++side) {
        const Vector2d along = corners[(side + 1) % 4] - corners[side];
        const double length2 = DotVector2d(along, along);
        const double f = length2 > 0.0 ? std::clamp(DotVector2d(q - corners[side], along) / length2, 0.0, 1.0) : 0.0;
        const Candidate c = At(curve, side + f, q);
        if (c.distance < best.distance) best = c;
      }
      *result = best;
      return kCurveOk;
    }
    case kCurveKindEllipse: {
      const auto* e = static_cast<const Ellipse2d*>(curve->curve);
      if (!IsCircle2d(e)) {
        *result = At(curve, EllipseFootAngle(e->center, e->majorAxis, e->majorRadius, e->minorRadius, q), q);
        return kCurveOk;
      }
      const Arc2d full{e->center, e->majorAxis, e->majorRadius, e->minorRadius, 0.0, 2.0 * std::numbers::pi, 1};
      const Candidate c = NearestOnCircularArc(&full, q);
      *result = {c.param * 2.0 * std::numbers::pi, c.point, c.distance};
      return kCurveOk;
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      if (std::fabs(arc->majorRadius - arc->minorRadius) >= GetDistanceTolerance()) {
        // The global foot when it lies on the arc; otherwise a nearer local
        // foot or an end may win, which the sampling finds.
        double ratio = 0.0;
        if (AngleOnArc(arc, EllipseFootAngle(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius, q),
                       &ratio)) {
          *result = At(curve, ratio, q);
          return kCurveOk;
        }
        return NearestBySampling(curve, q, result);
      }
      *result = NearestOnCircularArc(arc, q);
      return kCurveOk;
    }
    case kCurveKindBspline: return NearestOnBspline(curve, q, result, within);
    case kCurveKindComplexString:
    case kCurveKindList: return NearestBySampling(curve, q, result);
    default: return kCurveUnsupportedKind;
  }
}

}  // namespace

int GetNearestPointOnTypedCurve2d(const TypedCurve2d* curve, Point2d point, Point2d* nearest, double* param) {
  Candidate c{};
  const int err = Nearest(curve, point, &c);
  if (err != kCurveOk) return err;
  if (nearest) *nearest = c.point;
  if (param) *param = c.param;
  return kCurveOk;
}

int GetNearestPointWithinTypedCurve2d(const TypedCurve2d* curve, Point2d point, double within, Point2d* nearest,
                                      double* param) {
  Candidate c{};
  const int err = Nearest(curve, point, &c, within);
  if (err != kCurveOk) return err;
  if (nearest) *nearest = c.point;
  if (param) *param = c.param;
  return kCurveOk;
}

int GetParameterOnTypedCurve2d(const TypedCurve2d* curve, Point2d point, double* param) {
  return GetNearestPointOnTypedCurve2d(curve, point, nullptr, param);
}

int GetDistanceToTypedCurve2d(const TypedCurve2d* curve, Point2d point, double* distance) {
  Candidate c{};
  const int err = Nearest(curve, point, &c);
  if (err == kCurveOk && distance) *distance = c.distance;
  return err;
}

int ProjectPointOnEllipse2d(const Ellipse2d* ellipse, Point2d point, double* angle) {
  const TypedCurve2d curve{const_cast<Ellipse2d*>(ellipse), kCurveKindEllipse};
  return GetParameterOnTypedCurve2d(&curve, point, angle);
}

int ProjectPointOnArc2d(const Arc2d* arc, Point2d point, double* ratio) {
  const TypedCurve2d curve{const_cast<Arc2d*>(arc), kCurveKindArc};
  return GetParameterOnTypedCurve2d(&curve, point, ratio);
}

int ProjectPointOnBspCurve2d(const BspCurve2d* curve, Point2d point, double* param) {
  const TypedCurve2d typed{const_cast<BspCurve2d*>(curve), kCurveKindBspline};
  return GetParameterOnTypedCurve2d(&typed, point, param);
}

int CreateLine2dFromCurveAtPoint(Line2d* line, const TypedCurve2d* curve, Point2d point) {
  if (!line) return kCurveInvalidArgument;
  Candidate c{};
  int err = Nearest(curve, point, &c);
  if (err != kCurveOk) return err;
  if (c.distance >= GetDistanceTolerance()) return CreateLine2dFromPoints(line, point, c.point);
  Vector2d tangent{};
  err = GetTangentOnTypedCurve2d(curve, c.param, &tangent);
  if (err != kCurveOk) return err;
  return CreateLine2dFromPointDirection(line, c.point, CreateUnitVector2d(tangent), 0.0, 0.0);
}

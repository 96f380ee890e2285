// Areas by Green's theorem, A = 1/2 closed integral of (P - r) x dP, taken
// about a reference point r on the chain so that far-from-origin loops keep
// their precision. Lines and conic arcs integrate in closed form; B-spline
// spans are polynomials, which the 8-point Gauss rule integrates exactly up
// to order 8.
#include "host/curves2d/curve_area.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_numeric.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/tolerance.h"

namespace {

double ChordTerm(Point2d from, Point2d to, Point2d r) { return 0.5 * CrossVector2d(from - r, to - r); }

// 1/2 integral of (P - r) x P' over the conic from angle t0 to t1.
double ConicTerm(Point2d c, UnitVector2d u, double a, double b, double t0, double t1, Point2d r) {
  const Point2d p0 = EvaluateConic2d(c, u, a, b, t0);
  const Point2d p1 = EvaluateConic2d(c, u, a, b, t1);
  // (c - r) x (E(t1) - E(t0)) plus the constant E x E' = a b.
  return 0.5 * (CrossVector2d(c - r, p1 - p0) + a * b * (t1 - t0));
}

int Term(const TypedCurve2d* curve, Point2d r, double* sum) {
  switch (curve->kind & 0xFF) {
    case kCurveKindLine:
    case kCurveKindPoint: {
      Point2d start{}, end{};
      const int err = GetTypedCurve2dEndPoints(curve, &start, &end);
      if (err == kCurveOk) *sum += ChordTerm(start, end, r);
      return err;
    }
    case kCurveKindBox: {
      Point2d corners[4];
      GetOriginRectangle2d(static_cast<const Box2d*>(curve->curve), corners);
      for (int i = 0; i < 4; ++i) *sum += ChordTerm(corners[i], corners[(i + 1) % 4], r);
      return kCurveOk;
    }
    case kCurveKindEllipse: {
      const auto* e = static_cast<const Ellipse2d*>(curve->curve);
      *sum += ConicTerm(e->center, e->majorAxis, e->majorRadius, e->minorRadius, 0.0, 2.0 * std::numbers::pi, r);
      return kCurveOk;
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      *sum += ConicTerm(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius,
                        GetArc2dAngleAtRatio(arc, 0.0), GetArc2dAngleAtRatio(arc, 1.0), r);
      return kCurveOk;
    }
    case kCurveKindBspline: {
      const auto* bsp = static_cast<const BspCurve2d*>(curve->curve);
      if (!IsValidBspCurve2d(bsp)) return kCurveInvalidArgument;
      for (int span = bsp->order - 1; span < bsp->poleCount; ++span) {
        if (bsp->knots[span + 1] <= bsp->knots[span]) continue;
        *sum += 0.5 * IntegrateGauss(
                          [&](double t) {
                            Vector2d d[2];
                            EvaluateBspCurve2dDerivatives(bsp, t, 1, d);
                            return CrossVector2d(Point2d{d[0].x, d[0].y} - r, d[1]);
                          },
                          bsp->knots[span], bsp->knots[span + 1]);
      }
      return kCurveOk;
    }
    case kCurveKindComplexString:
    case kCurveKindList: {
      const bool string = (curve->kind & 0xFF) == kCurveKindComplexString;
      const TypedCurve2d* members = string ? static_cast<const ComplexString2d*>(curve->curve)->members
                                           : static_cast<const TypedCurve2dList*>(curve->curve)->curves;
      const int count = string ? static_cast<const ComplexString2d*>(curve->curve)->count
                               : static_cast<const TypedCurve2dList*>(curve->curve)->count;
      for (int i = 0; i < count; ++i) {
        const int err = Term(&members[i], r, sum);
        if (err != kCurveOk) return err;
      }
      return kCurveOk;
    }
    default: return kCurveUnsupportedKind;
  }
}

}  // namespace

int ComputeSignedArea2d(int count, const TypedCurve2d* curves, double tolerance, double* area) {
  if (count < 1 || !curves || !area) return kCurveInvalidArgument;
  const double gap = std::max(tolerance, GetDistanceTolerance());
  Point2d first{}, previous{};
  for (int i = 0; i < count; ++i) {
    Point2d start{}, end{};
    const int err = GetTypedCurve2dEndPoints(&curves[i], &start, &end);
    if (err != kCurveOk) return err;
    if (i == 0) first = start;
    if (i > 0 && GetDistancePoint2d(previous, start) > gap) return kCurveNoSolution;
    previous = end;
  }
  if (GetDistancePoint2d(previous, first) > gap) return kCurveNoSolution;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const int err = Term(&curves[i], first, &sum);
    if (err != kCurveOk) return err;
  }
  *area = sum;
  return kCurveOk;
}

int ComputeEnclosedArea2d(int count, const TypedCurve2d* curves, double tolerance, double* area) {
  const int err = ComputeSignedArea2d(count, curves, tolerance, area);
  if (err == kCurveOk) *area = std::fabs(*area);
  return err;
}

namespace {

// The winding number of a polyline whose chords stay close to the curve
// compared with the point's distance: it winds round the point as the curve
// does. Used where the nearest point is a corner.
int WindingInside(const TypedCurve2d* curve, Point2d point, double distance, int* result) {
  std::vector<double> breaks;
  const int err = GetTypedCurve2dPieces(curve, &breaks);
  if (err != kCurveOk) return err;
  double turning = 0.0;
  Point2d previous{};
  EvaluateTypedCurve2d(curve, breaks.front(), &previous);
  for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    Point2d mid{}, end{};
    EvaluateTypedCurve2d(curve, 0.5 * (breaks[piece] + breaks[piece + 1]), &mid);
    EvaluateTypedCurve2d(curve, breaks[piece + 1], &end);
    const double span = GetDistancePoint2d(previous, mid) + GetDistancePoint2d(mid, end);
    const int steps = std::clamp(static_cast<int>(std::ceil(8.0 * span / distance)), 16, 1 << 16);
    for (int i = 1; i <= steps; ++i) {
      Point2d p{};
      EvaluateTypedCurve2d(curve, breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / steps, &p);
      turning += GetAngleBetweenVectors2d(previous - point, p - point);
      previous = p;
    }
  }
  *result = std::fabs(turning) > std::numbers::pi ? 1 : 0;
  return kCurveOk;
}

}  // namespace

int ClassifyPointInTypedCurve2d(Point2d point, double tolerance, const TypedCurve2d* curve, int* result) {
  if (!curve || !result) return kCurveInvalidArgument;
  int closed = 0;
  int err = IsClosedTypedCurve2d(curve, &closed);
  if (err != kCurveOk) return err;
  if (!closed) return kCurveInvalidArgument;
  Point2d nearest{};
  double param = 0.0;
  err = GetNearestPointOnTypedCurve2d(curve, point, &nearest, &param);
  if (err != kCurveOk) return err;
  const double distance = GetDistancePoint2d(point, nearest);
  if (distance <= std::max(tolerance, GetDistanceTolerance())) {
    *result = 2;
    return kCurveOk;
  }
  // Where the curve is smooth at the nearest point, the point lies on the
  // inner side of the tangent there exactly when it is inside: the side is
  // read against the curve's direction of travel, given by its signed area.
  double low = 0.0, high = 0.0, area = 0.0;
  err = GetParameterRangeTypedCurve2d(curve, &low, &high);
  if (err == kCurveOk) err = ComputeSignedArea2d(1, curve, GetDistanceTolerance(), &area);
  if (err != kCurveOk) return err;
  const double h = 1e-7 * (high - low);
  Vector2d before{}, after{};
  EvaluateTypedCurve2dDerivatives(curve, std::max(low, param - h), &before, nullptr);
  EvaluateTypedCurve2dDerivatives(curve, std::min(high, param + h), &after, nullptr);
  const bool atEnd = param - h < low || param + h > high;
  const bool smooth = !atEnd && std::fabs(GetAngleBetweenVectors2d(before, after)) < 1e-4;
  if (!smooth || area == 0.0) return WindingInside(curve, point, distance, result);
  Vector2d tangent{};
  EvaluateTypedCurve2dDerivatives(curve, param, &tangent, nullptr);
  const double side = CrossVector2d(tangent, point - nearest);
  *result = (side > 0.0) == (area > 0.0) ? 1 : 0;
  return kCurveOk;
}

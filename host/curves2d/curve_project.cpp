// Nearest points. Lines, circles, circular arcs and boxes have closed forms;
// ellipses and B-splines are sampled piece by piece and the best sample is
// polished by Newton's method on (P(t) - q) . P'(t) = 0, kept inside its
// piece and never allowed to move away from the point.
#include "host/curves2d/curve_project.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/tolerance.h"

namespace {

constexpr int kSamplesPerPiece = 16;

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
  for (int iteration = 0; iteration < 60; ++iteration) {
    Vector2d d1{}, d2{};
    EvaluateTypedCurve2dDerivatives(curve, best.param, &d1, &d2);
    const Vector2d offset = best.point - q;
    const double f = DotVector2d(offset, d1);
    double slope = DotVector2d(d1, d1) + DotVector2d(offset, d2);
    // Near a centre of curvature the full slope vanishes: fall back on the
    // Gauss-Newton slope, which never points uphill.
    if (slope <= 0.0) slope = DotVector2d(d1, d1);
    if (slope <= 0.0 || f == 0.0) break;
    double step = -f / slope;
    Candidate next = best;
    bool moved = false;
    for (int halving = 0; halving < 30 && !moved; ++halving, step *= 0.5) {
      next = At(curve, std::clamp(best.param + step, low, high), q);
      moved = next.distance <= best.distance;
    }
    if (!moved) break;
    const double change = std::fabs(next.param - best.param);
    best = next;
    if (change <= 1e-15 * (1.0 + std::fabs(best.param))) break;
  }
  return best;
}

int NearestBySampling(const TypedCurve2d* curve, Point2d q, Candidate* result) {
  std::vector<double> breaks;
  const int err = GetTypedCurve2dPieces(curve, &breaks);
  if (err != kCurveOk) return err;
  Candidate best = At(curve, breaks.front(), q);
  for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    const double low = breaks[piece];
    const double high = breaks[piece + 1];
    Candidate pieceBest = At(curve, low, q);
    int bestIndex = 0;
    for (int i = 1; i <= kSamplesPerPiece; ++i) {
      const Candidate sample = At(curve, low + (high - low) * i / kSamplesPerPiece, q);
      if (sample.distance < pieceBest.distance) {
        pieceBest = sample;
        bestIndex = i;
      }
    }
    const double width = (high - low) / kSamplesPerPiece;
    pieceBest = Polish(curve, pieceBest, std::max(low, low + (bestIndex - 1) * width),
                       std::min(high, low + (bestIndex + 1) * width), q);
    if (pieceBest.distance < best.distance) best = pieceBest;
  }
  *result = best;
  return kCurveOk;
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

int Nearest(const TypedCurve2d* curve, Point2d q, Candidate* result) {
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
      if (!IsCircle2d(e)) return NearestBySampling(curve, q, result);
      const Arc2d full{e->center, e->majorAxis, e->majorRadius, e->minorRadius, 0.0, 2.0 * std::numbers::pi, 1};
      const Candidate c = NearestOnCircularArc(&full, q);
      *result = {c.param * 2.0 * std::numbers::pi, c.point, c.distance};
      return kCurveOk;
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      if (std::fabs(arc->majorRadius - arc->minorRadius) >= GetDistanceTolerance())
        return NearestBySampling(curve, q, result);
      *result = NearestOnCircularArc(arc, q);
      return kCurveOk;
    }
    case kCurveKindComplexString:
    case kCurveKindList:
    case kCurveKindBspline: return NearestBySampling(curve, q, result);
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

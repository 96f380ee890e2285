// Chamfer geometry. Each leg is taken whole (a line unbounded, an arc as
// its circle); an end at a setback is where a circle about the corner cuts
// the leg, an end at an angle is where a ray from the other end meets it:
// closed forms for lines and circles. Only an angle with the second setback
// on a curved first leg has no closed form: that end is found by bisection.
// With an ellipse, elliptical arc or B-spline among the legs, every leg is
// followed along its parameter from the corner and a setback's end is
// bracketed by sampling and bisected.
#include "host/elements/chamfer_fit.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/round_curves.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

Vector2d Unit(Vector2d v) { return ConvertUnitVector2dToVector2d(CreateUnitVector2d(v)); }

Vector2d Rotate(Vector2d v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// One leg seen from the corner: `away` the unit tangent there into the
// chamfer's quadrant; for a circle, `turn` +1 when going away runs
// counter-clockwise.
struct CornerLeg {
  RoundCurve2d support;
  Point2d corner;
  Vector2d away;
  double turn;

  // The point of the leg at a straight distance from the corner, going away.
  std::optional<Point2d> AtSetback(double distance) const {
    if (support.straight) return corner + distance * away;
    const double half = distance / (2.0 * support.radius);
    if (half > 1.0) return std::nullopt;
    const Vector2d inward = Unit(support.point - corner);
    return corner + distance * (std::sqrt(1.0 - half * half) * away + half * inward);
  }
  // The leg's unit tangent at a point of it, back towards the corner.
  Vector2d TowardCorner(Point2d at) const {
    if (support.straight) return -1.0 * away;
    return (-turn / support.radius) * PerpendicularVector2d(at - support.point);
  }
  // On the stretch that leaves the corner going away: half a circle at most.
  bool Reaches(Point2d at) const { return DotVector2d(at - corner, away) > GetDistanceTolerance(); }
  // The nearest point where the ray from origin meets that stretch.
  std::optional<Point2d> RayHit(Point2d origin, Vector2d direction) const {
    std::optional<Point2d> nearest;
    double nearestAlong = 0.0;
    for (const Point2d& meet : MeetLineRoundCurve2d(origin, direction, support)) {
      const double along = DotVector2d(meet - origin, direction);
      if (along <= GetDistanceTolerance() || !Reaches(meet)) continue;
      if (!nearest || along < nearestAlong) {
        nearest = meet;
        nearestAlong = along;
      }
    }
    return nearest;
  }
};

Vector2d TangentAt(const RoundCurve2d& support, Point2d at) {
  return support.straight ? Unit(support.direction) : Unit(PerpendicularVector2d(at - support.point));
}

// +1 when the way along the tangent at the corner leads towards the hint;
// for a hint square to the leg, towards the farther of the leg's ends.
double TowardHint(const TypedCurve2d& curve, Point2d corner, Vector2d tangent, Point2d hint) {
  double toward = DotVector2d(hint - corner, tangent);
  Point2d start{};
  Point2d end{};
  if (std::fabs(toward) < GetDistanceTolerance() && LegEndPoints(curve, &start, &end)) {
    toward = DotVector2d(start - corner, tangent) + DotVector2d(end - corner, tangent);
  }
  return toward >= 0.0 ? 1.0 : -1.0;
}

CornerLeg LegAtCorner(const RoundCurve2d& support, const TypedCurve2d& curve, Point2d corner, Point2d hint) {
  const Vector2d tangent = TangentAt(support, corner);
  const Vector2d away = TowardHint(curve, corner, tangent, hint) * tangent;
  const double turn = support.straight ? 0.0 : (CrossVector2d(corner - support.point, away) >= 0.0 ? 1.0 : -1.0);
  return {support, corner, away, turn};
}

// The chamfer's direction from its first end, at the angle to the first
// leg, turned towards the second leg.
Vector2d ChamferDirection(const CornerLeg& first, double sense, Point2d end, double angle) {
  return Rotate(first.TowardCorner(end), -sense * angle);
}

// The angle at the first end between the leg (towards the corner) and the chamfer.
double AngleAtFirst(Vector2d leg, Point2d firstEnd, Point2d secondEnd) {
  const Vector2d cut = secondEnd - firstEnd;
  return std::atan2(std::fabs(CrossVector2d(leg, cut)), DotVector2d(leg, cut));
}

// The angle at a point of the first leg between the leg (towards the
// corner) and the way to the second end, less the angle wanted; signed so
// that it is positive on the second leg's side of the leg's tangent.
std::optional<double> AngleError(Point2d end, Vector2d leg, double sense, Point2d secondEnd, double angle) {
  if (GetDistancePoint2d(end, secondEnd) < GetDistanceTolerance()) return std::nullopt;
  const Vector2d cut = secondEnd - end;
  return std::atan2(-sense * CrossVector2d(leg, cut), DotVector2d(leg, cut)) - angle;
}

// Where an angle's error, sampled from 0 out to `reach`, first changes
// sign, closed in on by bisection.
std::optional<double> FirstAngleRoot(const std::function<std::optional<double>(double)>& error, double reach) {
  constexpr int kSamples = 256;
  double low = 0.0;
  std::optional<double> lowError;
  for (int i = 1; i <= kSamples; ++i) {
    double high = reach * i / kSamples;
    const std::optional<double> highError = error(high);
    // A jump of a whole turn is the angle wrapping round, not a root.
    const bool changes = lowError && highError && (*lowError > 0.0) != (*highError > 0.0) &&
                         std::fabs(*highError - *lowError) < 1.0;
    if (changes) {
      const bool lowPositive = *lowError > 0.0;
      for (int step = 0; step < 200 && high - low > 1e-3 * GetDistanceTolerance(); ++step) {
        const double middle = 0.5 * (low + high);
        const std::optional<double> middleError = error(middle);
        if (!middleError) return std::nullopt;
        ((*middleError > 0.0) == lowPositive ? low : high) = middle;
      }
      return 0.5 * (low + high);
    }
    low = high;
    lowError = highError;
  }
  return std::nullopt;
}

// The first end from the second and the angle. Along a line, where the
// chamfer's line back from the second end meets the leg; along a circle,
// the angle's error is bisected from the corner out to its first change of sign.
std::optional<Point2d> FirstEndFromSecond(const CornerLeg& first, double sense, Point2d secondEnd, double angle) {
  if (first.support.straight) {
    const Vector2d direction = ChamferDirection(first, sense, first.corner, angle);
    const double det = CrossVector2d(first.away, direction);
    if (std::fabs(det) < GetZeroTolerance()) return std::nullopt;
    const double setback = CrossVector2d(secondEnd - first.corner, direction) / det;
    const double length = CrossVector2d(first.away, secondEnd - first.corner) / det;
    if (setback <= GetDistanceTolerance() || length <= GetDistanceTolerance()) return std::nullopt;
    return first.corner + setback * first.away;
  }
  const auto error = [&](double setback) -> std::optional<double> {
    const std::optional<Point2d> end = first.AtSetback(setback);
    if (!end) return std::nullopt;
    return AngleError(*end, first.TowardCorner(*end), sense, secondEnd, angle);
  };
  const std::optional<double> setback = FirstAngleRoot(error, 2.0 * first.support.radius);
  if (!setback) return std::nullopt;
  return first.AtSetback(*setback);
}

bool PositiveSetback(double value) { return std::isfinite(value) && value > GetDistanceTolerance(); }

// A leg of any kind followed along its parameter from the corner: `way` +1
// when going away from the corner runs with the parameter.
struct TracedLeg {
  const TypedCurve2d* curve;
  Point2d corner;
  double at;
  double way;
  double start;
  double end;
  bool closed;

  Point2d PointAt(double param) const {
    Point2d point{};
    EvaluateTypedCurve2d(curve, Wrap(param), &point);
    return point;
  }
  Vector2d Away(double param) const {
    Vector2d tangent{};
    GetTangentOnTypedCurve2d(curve, Wrap(param), &tangent);
    return way * Unit(tangent);
  }
  // How far the parameter may run from the corner: once round a closed
  // curve, else up to the end ahead.
  double Span() const {
    if (closed) return end - start;
    return way > 0.0 ? end - at : at - start;
  }
  // The first point going away whose straight distance from the corner is
  // `distance`: the first sample beyond it brackets the point, bisection
  // closes in until the parameter no longer changes.
  std::optional<double> AtSetback(double distance) const {
    constexpr int kSamples = 2048;
    const auto beyond = [&](double offset) {
      return GetDistancePoint2d(PointAt(at + way * offset), corner) >= distance;
    };
    const double span = Span();
    double low = 0.0;
    for (int i = 1; i <= kSamples; ++i) {
      double high = span * i / kSamples;
      if (!beyond(high)) {
        low = high;
        continue;
      }
      for (int step = 0; step < 200; ++step) {
        const double middle = 0.5 * (low + high);
        if (middle <= low || middle >= high) break;
        (beyond(middle) ? high : low) = middle;
      }
      return at + way * high;
    }
    return std::nullopt;
  }
  // Off the corner and on its side ahead, as for a circle.
  bool Reaches(Point2d point) const {
    return DotVector2d(point - corner, Away(at)) > GetDistanceTolerance();
  }

 private:
  double Wrap(double param) const {
    if (!closed) return param;
    const double period = end - start;
    const double into = std::fmod(param - start, period);
    return start + (into < 0.0 ? into + period : into);
  }
};

// A line leg as an unbounded line (reaching past `reach` both ways), so
// that it meets a curve as a line leg meets a circle.
Line2d Unbounded(const Line2d& line, double reach) {
  Line2d whole = line;
  whole.startParam = -reach;
  whole.endParam = reach;
  return whole;
}

// Far enough to hold both curves seen from anywhere near them.
double ReachOf(const TypedCurve2d* curves[2]) {
  double reach = 1.0;
  for (int i = 0; i < 2; ++i) {
    Range2d range{};
    if (GetRangeTypedCurve2d(curves[i], &range) != 0) continue;
    reach += std::hypot(range.high.x - range.low.x, range.high.y - range.low.y) +
             std::hypot(range.low.x, range.low.y) + std::hypot(range.high.x, range.high.y);
  }
  return reach;
}

// The nearest point ahead along the ray where it meets the leg on the
// stretch that leaves the corner.
std::optional<double> RayHit(const TracedLeg& leg, Point2d origin, Vector2d direction, double reach) {
  Line2d ray{};
  ray.origin = origin;
  ray.direction = CreateUnitVector2d(direction);
  ray.startParam = 0.0;
  ray.endParam = reach;
  const TypedCurve2d line{&ray, kCurveKindLine};
  std::vector<CurveIntersection2d> meetings;
  int overlap = 0;
  if (FindCurveIntersections2d(&line, leg.curve, &meetings, &overlap) != 0 || overlap != 0) return std::nullopt;
  for (const CurveIntersection2d& meeting : meetings) {  // in order along the ray
    if (meeting.paramA > GetDistanceTolerance() && leg.Reaches(meeting.point)) return meeting.paramB;
  }
  return std::nullopt;
}

// The chamfer's ends and where the legs end, from the corner and the ends
// found; S_FALSE when either end is missing or a leg would be used up.
HRESULT SettleFit(IUnknown* const elements[2], const TypedCurve2d* curves[2], Point2d corner,
                  const std::optional<Point2d> ends[2], const Vector2d towardCorner[2], ChamferFit* fit) {
  if (!ends[0] || !ends[1] || IsEqualPoint2d(*ends[0], *ends[1])) return S_FALSE;
  ChamferFit found{};
  found.corner = corner;
  found.ends[0] = *ends[0];
  found.ends[1] = *ends[1];
  found.values = {AngleAtFirst(towardCorner[0], *ends[0], *ends[1]), GetDistancePoint2d(corner, *ends[0]),
                  GetDistancePoint2d(corner, *ends[1])};
  if (!PositiveSetback(found.values.first) || !PositiveSetback(found.values.second)) return S_FALSE;
  for (int i = 0; i < 2; ++i) {
    if (!PlanLegTrim(elements[i], *curves[i], found.ends[i], towardCorner[i], &found.trims[i])) return S_FALSE;
  }
  *fit = found;
  return S_OK;
}

// The chamfer when a leg is an ellipse, elliptical arc or B-spline. The end
// on the second leg from an angle is found along the ray from the first
// end; the first end from the second and an angle by bisecting the angle's
// error along the first leg's parameter.
HRESULT FitTracedChamfer(IUnknown* const elements[2], const OwnedCurve curves[2], const ChamferHints& hints,
                         ChamferGiven given, ChamferValues values, ChamferFit* fit) {
  const TypedCurve2d* own[2] = {&curves[0].get(), &curves[1].get()};
  const double reach = ReachOf(own);
  Line2d lines[2]{};
  TypedCurve2d whole[2]{};
  const TypedCurve2d* legCurves[2]{};
  for (int i = 0; i < 2; ++i) {
    whole[i] = *own[i];
    if ((own[i]->kind & 0xFF) == kCurveKindLine) {
      lines[i] = Unbounded(*static_cast<const Line2d*>(own[i]->curve), reach);
      whole[i].curve = &lines[i];
    }
    legCurves[i] = &whole[i];
  }
  std::vector<CurveIntersection2d> crossings;
  int overlap = 0;
  if (FindCurveIntersections2d(legCurves[0], legCurves[1], &crossings, &overlap) != 0 || overlap != 0 ||
      crossings.empty()) {
    return S_FALSE;
  }
  const CurveIntersection2d* nearest = &crossings.front();
  for (const CurveIntersection2d& crossing : crossings) {
    if (GetDistancePoint2d(crossing.point, hints.corner) < GetDistancePoint2d(nearest->point, hints.corner)) {
      nearest = &crossing;
    }
  }
  const Point2d corner = nearest->point;
  const double atCorner[2] = {nearest->paramA, nearest->paramB};
  TracedLeg legs[2]{};
  for (int i = 0; i < 2; ++i) {
    TracedLeg& leg = legs[i];
    leg = {legCurves[i], corner, atCorner[i], 1.0, 0.0, 0.0, false};
    int closed = 0;
    if (GetParameterRangeTypedCurve2d(leg.curve, &leg.start, &leg.end) != 0 ||
        IsClosedTypedCurve2d(leg.curve, &closed) != 0) {
      return E_FAIL;
    }
    leg.closed = closed != 0;
    leg.way = TowardHint(*own[i], corner, leg.Away(leg.at), hints.side[i]);
  }
  // Legs that only touch make no corner to cut.
  const double crossing = CrossVector2d(legs[0].Away(legs[0].at), legs[1].Away(legs[1].at));
  if (std::fabs(crossing) < GetZeroTolerance()) return S_FALSE;
  const double sense = crossing > 0.0 ? 1.0 : -1.0;

  std::optional<double> params[2];
  switch (given) {
    case ChamferGiven::kFirstSecond:
      if (!PositiveSetback(values.first) || !PositiveSetback(values.second)) return S_FALSE;
      params[0] = legs[0].AtSetback(values.first);
      params[1] = legs[1].AtSetback(values.second);
      break;
    case ChamferGiven::kAngleFirst:
    case ChamferGiven::kAngle:
    case ChamferGiven::kFirst:
      if (!PositiveSetback(values.first)) return S_FALSE;
      params[0] = legs[0].AtSetback(values.first);
      if (params[0]) {
        const Point2d from = legs[0].PointAt(*params[0]);
        const Vector2d direction = Rotate(-1.0 * legs[0].Away(*params[0]), -sense * values.angle);
        params[1] = RayHit(legs[1], from, direction, reach);
      }
      break;
    case ChamferGiven::kAngleSecond:
    case ChamferGiven::kSecond:
      if (!PositiveSetback(values.second)) return S_FALSE;
      params[1] = legs[1].AtSetback(values.second);
      if (params[1]) {
        const Point2d secondEnd = legs[1].PointAt(*params[1]);
        const TracedLeg& leg = legs[0];
        const auto error = [&](double offset) {
          const double param = leg.at + leg.way * offset;
          return AngleError(leg.PointAt(param), -1.0 * leg.Away(param), sense, secondEnd, values.angle);
        };
        if (const std::optional<double> offset = FirstAngleRoot(error, leg.Span())) {
          params[0] = leg.at + leg.way * *offset;
        }
      }
      break;
  }
  std::optional<Point2d> ends[2];
  Vector2d towardCorner[2]{};
  for (int i = 0; i < 2; ++i) {
    if (!params[i]) continue;
    ends[i] = legs[i].PointAt(*params[i]);
    towardCorner[i] = -1.0 * legs[i].Away(*params[i]);
  }
  return SettleFit(elements, own, corner, ends, towardCorner, fit);
}

}  // namespace

HRESULT FitChamfer(IUnknown* first, IUnknown* second, const ChamferHints& hints, ChamferGiven given,
                   ChamferValues values, ChamferFit* fit) {
  const OwnedCurve curves[2] = {LegCurve(first), LegCurve(second)};
  for (const OwnedCurve& curve : curves) {
    if (curve.get().curve == nullptr) return E_FAIL;
  }
  const bool angleGiven = given == ChamferGiven::kAngleFirst || given == ChamferGiven::kAngleSecond ||
                          given == ChamferGiven::kAngle;
  if (angleGiven && !(values.angle > GetZeroTolerance() && values.angle < std::numbers::pi)) return S_FALSE;
  IUnknown* const elements[2] = {first, second};
  RoundCurve2d supports[2]{};
  if (!GetRoundCurve2d(&curves[0].get(), &supports[0]) || !GetRoundCurve2d(&curves[1].get(), &supports[1])) {
    return FitTracedChamfer(elements, curves, hints, given, values, fit);
  }
  const std::vector<Point2d> crossings = MeetRoundCurves2d(supports[0], supports[1]);
  if (crossings.empty()) return S_FALSE;
  Point2d corner = crossings.front();
  for (const Point2d& crossing : crossings) {
    if (GetDistancePoint2d(crossing, hints.corner) < GetDistancePoint2d(corner, hints.corner)) corner = crossing;
  }
  const CornerLeg legs[2] = {LegAtCorner(supports[0], curves[0].get(), corner, hints.side[0]),
                             LegAtCorner(supports[1], curves[1].get(), corner, hints.side[1])};
  // Legs that only touch make no corner to cut.
  const double crossing = CrossVector2d(legs[0].away, legs[1].away);
  if (std::fabs(crossing) < GetZeroTolerance()) return S_FALSE;
  const double sense = crossing > 0.0 ? 1.0 : -1.0;

  std::optional<Point2d> ends[2];
  switch (given) {
    case ChamferGiven::kFirstSecond:
      if (!PositiveSetback(values.first) || !PositiveSetback(values.second)) return S_FALSE;
      ends[0] = legs[0].AtSetback(values.first);
      ends[1] = legs[1].AtSetback(values.second);
      break;
    case ChamferGiven::kAngleFirst:
    case ChamferGiven::kAngle:
    case ChamferGiven::kFirst:
      if (!PositiveSetback(values.first)) return S_FALSE;
      ends[0] = legs[0].AtSetback(values.first);
      if (ends[0]) ends[1] = legs[1].RayHit(*ends[0], ChamferDirection(legs[0], sense, *ends[0], values.angle));
      break;
    case ChamferGiven::kAngleSecond:
    case ChamferGiven::kSecond:
      if (!PositiveSetback(values.second)) return S_FALSE;
      ends[1] = legs[1].AtSetback(values.second);
      if (ends[1]) ends[0] = FirstEndFromSecond(legs[0], sense, *ends[1], values.angle);
      break;
  }
  const TypedCurve2d* own[2] = {&curves[0].get(), &curves[1].get()};
  Vector2d towardCorner[2]{};
  for (int i = 0; i < 2; ++i) {
    if (ends[i]) towardCorner[i] = legs[i].TowardCorner(*ends[i]);
  }
  return SettleFit(elements, own, corner, ends, towardCorner, fit);
}

}  // namespace host

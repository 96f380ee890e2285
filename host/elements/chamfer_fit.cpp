// Chamfer geometry. Each leg is taken whole (a line unbounded, an arc as
// its circle); an end at a setback is where a circle about the corner cuts
// the leg, an end at an angle is where a ray from the other end meets it:
// closed forms for lines and circles. Only an angle with the second setback
// on a curved first leg has no closed form: that end is found by bisection.
#include "host/elements/chamfer_fit.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "host/curves2d/round_curves.h"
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

// The tangent at the corner turned towards the hint; for a hint square to
// the leg, towards the farther of the leg's ends.
CornerLeg LegAtCorner(const RoundCurve2d& support, const TypedCurve2d& curve, Point2d corner, Point2d hint) {
  const Vector2d tangent = TangentAt(support, corner);
  double toward = DotVector2d(hint - corner, tangent);
  Point2d start{};
  Point2d end{};
  if (std::fabs(toward) < GetDistanceTolerance() && LegEndPoints(curve, &start, &end)) {
    toward = DotVector2d(start - corner, tangent) + DotVector2d(end - corner, tangent);
  }
  const Vector2d away = toward >= 0.0 ? tangent : -1.0 * tangent;
  const double turn = support.straight ? 0.0 : (CrossVector2d(corner - support.point, away) >= 0.0 ? 1.0 : -1.0);
  return {support, corner, away, turn};
}

// The chamfer's direction from its first end, at the angle to the first
// leg, turned towards the second leg.
Vector2d ChamferDirection(const CornerLeg& first, double sense, Point2d end, double angle) {
  return Rotate(first.TowardCorner(end), -sense * angle);
}

// The angle at the first end between the leg and the chamfer.
double AngleAtFirst(const CornerLeg& first, Point2d firstEnd, Point2d secondEnd) {
  const Vector2d leg = first.TowardCorner(firstEnd);
  const Vector2d cut = secondEnd - firstEnd;
  return std::atan2(std::fabs(CrossVector2d(leg, cut)), DotVector2d(leg, cut));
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
  // The signed error: the chamfer from the end on the second leg's side of the leg's tangent.
  const auto error = [&](double setback) -> std::optional<double> {
    const std::optional<Point2d> end = first.AtSetback(setback);
    if (!end || GetDistancePoint2d(*end, secondEnd) < GetDistanceTolerance()) return std::nullopt;
    const Vector2d leg = first.TowardCorner(*end);
    const Vector2d cut = secondEnd - *end;
    return std::atan2(-sense * CrossVector2d(leg, cut), DotVector2d(leg, cut)) - angle;
  };
  constexpr int kSamples = 256;
  const double reach = 2.0 * first.support.radius;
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
      return first.AtSetback(0.5 * (low + high));
    }
    low = high;
    lowError = highError;
  }
  return std::nullopt;
}

bool PositiveSetback(double value) { return std::isfinite(value) && value > GetDistanceTolerance(); }

}  // namespace

HRESULT FitChamfer(IUnknown* first, IUnknown* second, const ChamferHints& hints, ChamferGiven given,
                   ChamferValues values, ChamferFit* fit) {
  const OwnedCurve curves[2] = {LegCurve(first), LegCurve(second)};
  for (const OwnedCurve& curve : curves) {
    if (curve.get().curve == nullptr) return E_FAIL;
  }
  RoundCurve2d supports[2]{};
  for (int i = 0; i < 2; ++i) {
    if (!GetRoundCurve2d(&curves[i].get(), &supports[i])) return S_FALSE;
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

  const bool angleGiven = given == ChamferGiven::kAngleFirst || given == ChamferGiven::kAngleSecond ||
                          given == ChamferGiven::kAngle;
  if (angleGiven && !(values.angle > GetZeroTolerance() && values.angle < std::numbers::pi)) return S_FALSE;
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
  if (!ends[0] || !ends[1] || IsEqualPoint2d(*ends[0], *ends[1])) return S_FALSE;

  ChamferFit found{};
  found.corner = corner;
  found.ends[0] = *ends[0];
  found.ends[1] = *ends[1];
  found.values = {AngleAtFirst(legs[0], *ends[0], *ends[1]), GetDistancePoint2d(corner, *ends[0]),
                  GetDistancePoint2d(corner, *ends[1])};
  if (!PositiveSetback(found.values.first) || !PositiveSetback(found.values.second)) return S_FALSE;
  IUnknown* elements[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    if (!PlanLegTrim(elements[i], curves[i].get(), found.ends[i], legs[i].TowardCorner(found.ends[i]),
                     &found.trims[i])) {
      return S_FALSE;
    }
  }
  *fit = found;
  return S_OK;
}

}  // namespace host

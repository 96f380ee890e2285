// Closed-form meetings of lines and circles.
#include "host/curves2d/round_curves.h"

#include <algorithm>
#include <cmath>

#include "host/vecmath/tolerance.h"

namespace {

// Reduces line, circle and circular arc records to one common form and intersects them there.
// GetRoundCurve2d drops the limits of the record, so a meeting point can lie beyond a line's ends
// or off an arc's sweep, and a caller that needs it on the piece has to test that.
// MeetRoundCurves2d hands a pair containing a line to MeetLineRoundCurve2d and solves two circles
// itself.
Vector2d Unit(Vector2d v) { return ConvertUnitVector2dToVector2d(CreateUnitVector2d(v)); }

bool IsCircular(double major, double minor) { return std::fabs(major - minor) <= GetDistanceTolerance(); }

}  // namespace

bool GetRoundCurve2d(const TypedCurve2d* curve, RoundCurve2d* round) {
  if (curve == nullptr || curve->curve == nullptr || round == nullptr) return false;
  switch (curve->kind & 0xFF) {
    case kCurveKindLine: {
      const auto* line = static_cast<const Line2d*>(curve->curve);
      *round = {true, line->origin, ConvertUnitVector2dToVector2d(line->direction), 0.0};
      return true;
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      if (!IsCircular(arc->majorRadius, arc->minorRadius)) return false;
      *round = {false, arc->center, {0.0, 0.0}, arc->majorRadius};
      return true;
    }
    case kCurveKindEllipse: {
      const auto* circle = static_cast<const Ellipse2d*>(curve->curve);
      if (!IsCircular(circle->majorRadius, circle->minorRadius)) return false;
      *round = {false, circle->center, {0.0, 0.0}, circle->majorRadius};
      return true;
    }
    default:
      return false;
  }
}

std::vector<Point2d> MeetLineRoundCurve2d(Point2d origin, Vector2d direction, const RoundCurve2d& curve) {
  if (curve.straight) {
    const double det = CrossVector2d(direction, curve.direction);
    if (std::fabs(det) < GetZeroTolerance()) return {};
    // Crossing with the other line's direction removes that line's parameter and leaves one
    // division. From (0, 0) along (1, 0), a line through (3, 2) along (0, 1) gives 3 / 1, the
    // point (3, 0).
    return {origin + (CrossVector2d(curve.point - origin, curve.direction) / det) * direction};
  }
  const Vector2d u = Unit(direction);
  const Point2d foot = origin + DotVector2d(curve.point - origin, u) * u;
  const double gap = GetDistancePoint2d(foot, curve.point);
  if (gap > curve.radius + GetDistanceTolerance()) return {};
  // Half the chord by Pythagoras: radius 5 and gap 3 give 4. The gap may exceed the radius by up
  // to the tolerance, and max keeps the root's argument from going negative.
  const double half = std::sqrt(std::max(0.0, curve.radius * curve.radius - gap * gap));
  if (half < GetDistanceTolerance()) return {foot};
  return {foot - half * u, foot + half * u};
}

std::vector<Point2d> MeetRoundCurves2d(const RoundCurve2d& a, const RoundCurve2d& b) {
  if (a.straight) return MeetLineRoundCurve2d(a.point, a.direction, b);
  if (b.straight) return MeetLineRoundCurve2d(b.point, b.direction, a);
  const double apart = GetDistancePoint2d(a.point, b.point);
  // Rejects shared centres, which would divide by zero below, circles too far apart, and one
  // circle lying inside the other.
  if (apart < GetDistanceTolerance() || apart > a.radius + b.radius + GetDistanceTolerance() ||
      apart < std::fabs(a.radius - b.radius) - GetDistanceTolerance()) {
    return {};
  }
  const Vector2d along = (1.0 / apart) * (b.point - a.point);
  // Distance from a's centre to the common chord, measured towards b. Two circles of radius 5 with
  // centres 6 apart give reach 36 / 12 = 3 and half 4.
  const double reach = (apart * apart + a.radius * a.radius - b.radius * b.radius) / (2.0 * apart);
  const Point2d base = a.point + reach * along;
  const double half = std::sqrt(std::max(0.0, a.radius * a.radius - reach * reach));
  if (half < GetDistanceTolerance()) return {base};
  const Vector2d across = PerpendicularVector2d(along);
  return {base + half * across, base - half * across};
}

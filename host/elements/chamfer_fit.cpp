// Chamfer geometry: the triangle between the corner and the chamfer's ends,
// solved by the law of sines from whichever two of its values are known.
#include "host/elements/chamfer_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// The leg's direction away from the corner into the pick's quadrant; where
// the pick lies across the leg's line, towards the leg's farther end.
Vector2d AwayFromCorner(const Line2d& leg, Point2d corner, Point2d pick) {
  const Vector2d direction = ConvertUnitVector2dToVector2d(leg.direction);
  double toward = DotVector2d(pick - corner, direction);
  if (std::fabs(toward) < GetDistanceTolerance()) {
    Point2d start{};
    Point2d end{};
    GetLine2dEndPoints(&leg, &start, &end);
    toward = DotVector2d(start - corner, direction) + DotVector2d(end - corner, direction);
  }
  return toward >= 0.0 ? direction : -1.0 * direction;
}

// B and C (and A from them) for the corner angle between the legs.
bool Resolve(ChamferGiven given, ChamferValues values, double cornerAngle, ChamferValues* out) {
  const auto secondFrom = [&](double angle, double first) {
    return first * std::sin(angle) / std::sin(cornerAngle + angle);
  };
  const auto firstFrom = [&](double angle, double second) {
    return second * std::sin(cornerAngle + angle) / std::sin(angle);
  };
  const bool angleGiven = given == ChamferGiven::kAngleFirst || given == ChamferGiven::kAngleSecond ||
                          given == ChamferGiven::kAngle;
  // The chamfer reaches the second leg only for angles short of the corner's supplement.
  if (angleGiven && !(values.angle > GetDistanceTolerance() && values.angle < std::numbers::pi - cornerAngle)) {
    return false;
  }
  switch (given) {
    case ChamferGiven::kFirstSecond: break;
    case ChamferGiven::kAngleFirst:
    case ChamferGiven::kAngle:
    case ChamferGiven::kFirst: values.second = secondFrom(values.angle, values.first); break;
    case ChamferGiven::kAngleSecond:
    case ChamferGiven::kSecond: values.first = firstFrom(values.angle, values.second); break;
  }
  if (!(values.first > GetDistanceTolerance()) || !(values.second > GetDistanceTolerance()) ||
      !std::isfinite(values.first) || !std::isfinite(values.second)) {
    return false;
  }
  values.angle = std::atan2(values.second * std::sin(cornerAngle), values.first - values.second * std::cos(cornerAngle));
  *out = values;
  return true;
}

}  // namespace

HRESULT FitChamfer(IUnknown* first, IUnknown* second, Point2d pick, ChamferGiven given, ChamferValues values,
                   ChamferFit* fit) {
  const OwnedCurve curves[2] = {LegCurve(first), LegCurve(second)};
  for (const OwnedCurve& curve : curves) {
    if (curve.get().curve == nullptr) return E_FAIL;
    if ((curve.get().kind & 0xFF) != kCurveKindLine) return S_FALSE;
  }
  const Line2d& lineA = *static_cast<const Line2d*>(curves[0].get().curve);
  const Line2d& lineB = *static_cast<const Line2d*>(curves[1].get().curve);
  ChamferFit found{};
  double paramA = 0.0;
  double paramB = 0.0;
  if (IntersectLines2d(&lineA, &lineB, &found.corner, &paramA, &paramB) != 0) return S_FALSE;
  const Vector2d away[2] = {AwayFromCorner(lineA, found.corner, pick), AwayFromCorner(lineB, found.corner, pick)};
  const double cornerAngle = std::acos(std::clamp(DotVector2d(away[0], away[1]), -1.0, 1.0));
  if (!Resolve(given, values, cornerAngle, &found.values)) return S_FALSE;
  found.ends[0] = found.corner + found.values.first * away[0];
  found.ends[1] = found.corner + found.values.second * away[1];
  IUnknown* legs[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    if (!PlanLegTrim(legs[i], curves[i].get(), found.ends[i], -1.0 * away[i], &found.trims[i])) return S_FALSE;
  }
  *fit = found;
  return S_OK;
}

}  // namespace host

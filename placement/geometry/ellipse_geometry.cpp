// Ellipse constructions of the ellipse command, from the curve library's
// ellipse record and its line routines for the band of the first axis.
#include "placement/geometry/ellipse_geometry.h"

#include <cmath>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"

namespace {

HRESULT FromCurveError(int error) {
  if (error == kCurveOk) return S_OK;
  return error == kCurveInvalidArgument || error == kCurveDegenerate ? E_INVALIDARG : E_FAIL;
}

// The points this input has in; two of them on one another give no ellipse.
bool HasCoincidentPoints(const EllipseInput& in) {
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (in.given[i] && in.given[j] && IsEqualPoint2d(in.points[i], in.points[j])) return true;
    }
  }
  return false;
}

// The point the second radius goes through: the third, or before it is in
// (both radii keyed) the second.
Point2d PointOnEllipse(const EllipseInput& in) { return in.given[2] ? in.points[2] : in.points[1]; }

}  // namespace

double FollowedAxisAngle(const EllipseInput& in) {
  return GetAngleBetweenVectors2d({1.0, 0.0}, in.points[1] - in.points[0]);
}

EllipseAxis ComputeEllipseAxis(const EllipseInput& in) {
  const double angle = in.angleLocked || !in.given[1] ? in.angle : FollowedAxisAngle(in);
  if (in.centreMode) {
    const double radius = in.firstLocked ? in.firstRadius : GetDistancePoint2d(in.points[0], in.points[1]);
    return {in.points[0], angle, radius};
  }
  const double radius = in.firstLocked ? in.firstRadius : 0.5 * GetDistancePoint2d(in.points[0], in.points[1]);
  // Only two clicked ends that nothing keyed overrides fix the centre
  // between them; otherwise it lies a first radius along the axis.
  const bool fromFirstEnd = in.angleLocked || (in.firstLocked && in.accepted[0]) || !in.accepted[1];
  if (fromFirstEnd) return {in.points[0] + radius * CreateUnitVector2dFromAngle(angle), angle, radius};
  return {InterpolatePoint2d(in.points[0], in.points[1], 0.5), angle, radius};
}

int KeepInAxisBand(const EllipseAxis& axis, Point2d* point) {
  const UnitVector2d along = CreateUnitVector2dFromAngle(axis.angle);
  const Point2d start = axis.centre - axis.firstRadius * along;
  const Point2d end = axis.centre + axis.firstRadius * along;
  Line2d axisLine{};
  if (CreateLine2dFromPoints(&axisLine, start, end) != kCurveOk) return 0;
  double param = 0.0;
  ProjectPointOnLine2d(&axisLine, *point, &param);
  const double length = GetLengthLine2d(&axisLine);
  const double tolerance = GetZeroTolerance();
  const bool nearerStart = std::fabs(param) < std::fabs(param - length);
  if (std::fabs(param) + std::fabs(param - length) <= length + tolerance) return 1;
  // The lines across run a quarter turn left of the axis: their left side
  // points back along it, so the start's line moves inwards by a negative
  // offset and the end's by a positive one.
  Line2d across{}, inside{};
  CreatePerpendicularLine2d(&across, &axisLine, nearerStart ? start : end);
  OffsetLine2d(&inside, &across, nearerStart ? -tolerance : tolerance);
  double foot = 0.0;
  ProjectPointOnLine2d(&inside, *point, &foot);
  EvaluateLine2d(&inside, foot, point);
  return 0;
}

// In the ellipse's frame (x along the first axis, y across it) the point
// satisfies x^2 / a^2 + y^2 / b^2 = 1, so b^2 = y^2 a^2 / (a^2 - x^2).
double SecondRadiusThrough(const EllipseAxis& axis, Point2d point) {
  const UnitVector2d along = CreateUnitVector2dFromAngle(axis.angle);
  const Vector2d offset = point - axis.centre;
  const double x = DotVector2d(offset, ConvertUnitVector2dToVector2d(along));
  const double y = CrossVector2d(ConvertUnitVector2dToVector2d(along), offset);
  const double a = axis.firstRadius;
  double divisor = a * a - x * x;
  if (std::fabs(divisor) <= GetZeroTolerance()) divisor = GetZeroTolerance();
  const double squared = y * y * a * a / divisor;
  if (squared <= 0.0) return GetLengthVector2d(offset);
  return std::sqrt(squared);
}

HRESULT ComputeEllipseGeometry(const EllipseInput& in, Ellipse2d* ellipse) {
  if (!in.given[0] || !(in.given[1] || in.firstLocked) || !(in.given[2] || in.secondLocked)) return E_FAIL;
  if (HasCoincidentPoints(in)) return E_INVALIDARG;
  const EllipseAxis axis = ComputeEllipseAxis(in);
  const double second = in.secondLocked ? in.secondRadius : GetDistancePoint2d(axis.centre, PointOnEllipse(in));
  return FromCurveError(CreateEllipse2d(ellipse, axis.centre, 2.0 * axis.firstRadius, 2.0 * second, axis.angle));
}

HRESULT RebuildEllipseThroughPoint(const EllipseInput& in, Ellipse2d* ellipse, int* shown) {
  if (shown != nullptr) *shown = 0;
  const bool enough = in.given[0] && (in.given[1] || in.firstLocked) && (in.given[2] || in.secondLocked);
  if (!enough && !(in.firstLocked && in.secondLocked)) return E_FAIL;
  if (HasCoincidentPoints(in)) return E_INVALIDARG;
  const EllipseAxis axis = ComputeEllipseAxis(in);
  int inBand = 1;
  double second = in.secondRadius;
  if (!in.secondLocked) {
    Point2d through = PointOnEllipse(in);
    inBand = KeepInAxisBand(axis, &through);
    second = SecondRadiusThrough(axis, through);
  }
  if (!inBand || second >= kLargestAxisRatio * axis.firstRadius) return S_FALSE;
  Ellipse2d rebuilt{};
  const HRESULT result =
      FromCurveError(CreateEllipse2d(&rebuilt, axis.centre, 2.0 * axis.firstRadius, 2.0 * second, axis.angle));
  if (result != S_OK) return result;
  *ellipse = rebuilt;
  if (shown != nullptr) *shown = 1;
  return S_OK;
}

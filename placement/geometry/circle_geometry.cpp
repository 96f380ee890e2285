// Circle constructions of the circle command, from the curve library's
// circle through points and tangent arc.
#include "placement/geometry/circle_geometry.h"

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/vecmath/points_vectors.h"

namespace {

HRESULT FromCurveError(int error) {
  if (error == kCurveOk) return S_OK;
  // These three codes mean the input itself gives no circle, so they become E_INVALIDARG; other
  // errors become E_FAIL.
  if (error == kCurveNoSolution || error == kCurveInvalidArgument || error == kCurveDegenerate) return E_INVALIDARG;
  return E_FAIL;
}

int CircleAt(Point2d centre, double radius, Ellipse2d* circle) {
  // The ellipse record is created from full axis lengths, so a radius of 5 is passed as 10 and 10.
  return CreateEllipse2d(circle, centre, 2.0 * radius, 2.0 * radius, 0.0);
}

// A third point given: through all three, or of the keyed radius through
// the first two on the third point's side.
HRESULT CircleWithThirdPoint(const CircleInput& in, Ellipse2d* circle) {
  const Point2d* p = in.points;
  const bool threePointKind = in.mode == kCircleThreePoints || (in.mode == kCircleTangent && !in.assistEngaged);
  // The first two points were already compared by ComputeCircleGeometry. Centre mode and an
  // engaged tangent take no third point and are refused here too.
  if (IsEqualPoint2d(p[2], p[0]) || IsEqualPoint2d(p[2], p[1]) || !threePointKind) return E_INVALIDARG;
  // With a keyed radius the third point only picks the side; the circle need not pass through it.
  if (in.radiusLocked) return FromCurveError(CircleOfRadiusThrough(p[0], p[1], in.radius, p[2], 1, circle));
  return FromCurveError(CreateCircle2dThroughPoints(circle, p[0], p[1], p[2]));
}

HRESULT CircleFromTwoPoints(const CircleInput& in, Ellipse2d* circle) {
  const Point2d* p = in.points;
  if (in.mode == kCircleTangent && in.assistEngaged) {
    // Until the way is decided, tangentLine must not be used.
    if (in.directionUndecided) return E_INVALIDARG;
    return FromCurveError(CircleTangentToLine(in.tangentLine, p[0], p[1], circle));
  }
  if (in.mode == kCircleThreePoints || in.mode == kCircleTangent) {
    // Without a keyed radius two points give no circle yet.
    if (!in.radiusLocked) return E_INVALIDARG;
    // With 0 the first centre is taken whatever near is, so passing the second point does not
    // steer the choice.
    return FromCurveError(CircleOfRadiusThrough(p[0], p[1], in.radius, p[1], 0, circle));
  }
  if (in.mode == kCircleCentre) {
    const double radius = in.radiusLocked ? in.radius : GetDistancePoint2d(p[0], p[1]);
    return FromCurveError(CircleAt(p[0], radius, circle));
  }
  return E_FAIL;
}

}  // namespace

HRESULT ComputeCircleGeometry(const CircleInput& in, Ellipse2d* circle) {
  if (!in.given[0]) return E_FAIL;
  if (in.given[1]) {
    // Tested before the mode, so even a centre with a keyed radius is refused while the second
    // point lies on it.
    if (IsEqualPoint2d(in.points[1], in.points[0])) return E_INVALIDARG;
    if (in.given[2]) return CircleWithThirdPoint(in, circle);
    return CircleFromTwoPoints(in, circle);
  }
  if (in.mode == kCircleCentre && in.radiusLocked) return FromCurveError(CircleAt(in.points[0], in.radius, circle));
  return E_FAIL;
}

int CircleOfRadiusThrough(Point2d a, Point2d b, double radius, Point2d near, int chooseNearer, Ellipse2d* circle) {
  Point2d centres[2];
  int chosen = 0;
  const int error = ComputeCircleCenters2d(a, b, radius, near, centres, &chosen);
  if (error != kCurveOk) return error;
  // chosen is the library's index for near; it is ignored when chooseNearer is 0.
  return CircleAt(centres[chooseNearer ? chosen : 0], radius, circle);
}

int CircleTangentToLine(const Line2d& line, Point2d start, Point2d end, Ellipse2d* circle) {
  Arc2d arc;
  const int error = CreateCircle2dTangentToLine(&arc, &line, start, end);
  if (error != kCurveOk) return error;
  // Only the arc's centre and radius are kept; its sweep is dropped to give the full circle.
  return CircleAt(arc.center, arc.majorRadius, circle);
}

void MirrorCircleCentre(Ellipse2d* circle, Point2d through) {
  // Taken before the centre moves. With centre (0,0), radius 5 and through (5,0), away is (-1,0)
  // and the new centre (10,0).
  const UnitVector2d away = CreateUnitVector2d(circle->center - through);
  SetCenterEllipse2d(circle, through - circle->majorRadius * away);
}

// Arc constructions of the arc command, from the curve library's arcs
// through points, tangent to a line, from a start tangent and between
// tangents.
#include "placement/geometry/arc_geometry.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/points_vectors.h"
#include "host/vecmath/tolerance.h"

namespace {

// Builds circular arcs from points, radii, tangents and centres, and settles which of the possible
// arcs is meant. For three points, the pointer's place along the chord decides which of them lies
// in the middle. The other constructions pick a centre or a direction from the side on which the
// end or the pointer lies. Results come back as HRESULTs, except that the int locked-radius
// functions pass on the curve library's own error codes. Nothing is remembered between calls, so a
// previous arc or centre has to be handed in.
HRESULT FromCurveError(int error) {
  if (error == kCurveOk) return S_OK;
  if (error == kCurveNoSolution || error == kCurveInvalidArgument) return E_INVALIDARG;
  return E_FAIL;
}

}  // namespace

ArcPointerPlace ClassifyArcPointer(Point2d start, Point2d end, Point2d pointer) {
  const Vector2d chord = end - start;
  // The pointer is projected on the chord. With start (0,0) and end (10,0), pointer (-2,3) gives
  // -20 and lies before the start, (4,3) gives 40 here and -60 below and lies between, and (12,3)
  // gives 20 below and lies beyond the end. A pointer exactly square to an end counts as outside.
  if (DotVector2d(chord, pointer - start) <= 0.0) return kArcBeforeStart;
  if (DotVector2d(chord, pointer - end) >= 0.0) return kArcBeyondEnd;
  return kArcThroughBetween;
}

HRESULT ArcForPointerPlace(ArcPointerPlace place, Point2d start, Point2d end, Point2d pointer, Arc2d* arc) {
  if (IsEqualPoint2d(pointer, start) || IsEqualPoint2d(pointer, end)) return E_INVALIDARG;
  int error = kCurveOk;
  // The last point passed is the one the arc runs through, the first two are its ends. A pointer
  // outside the chord therefore becomes an end, and the end it passed becomes the middle point.
  switch (place) {
    case kArcThroughBetween:
      error = CreateArc2dThroughPoints(arc, start, end, pointer);
      break;
    case kArcBeforeStart:
      error = CreateArc2dThroughPoints(arc, pointer, end, start);
      break;
    case kArcBeyondEnd:
      error = CreateArc2dThroughPoints(arc, start, pointer, end);
      break;
  }
  return FromCurveError(error);
}

int TangentArcSense(Point2d tangentFirst, Point2d tangentSecond, Point2d end) {
  const Vector2d t = tangentSecond - tangentFirst;
  const Vector2d v = end - tangentFirst;
  // With t = (1,0), an end at (1,1) makes both products positive and gives 1; an end at (-1,1)
  // makes only the cross product positive and gives 0, as the arc then leaves against the tangent.
  return (CrossVector2d(t, v) > 0.0) == (DotVector2d(t, v) > 0.0) ? 1 : 0;
}

HRESULT TangentArc(Point2d anchor, Point2d towards, int perpendicular, Point2d start, Point2d end, Arc2d* arc) {
  if (IsEqualPoint2d(start, end)) return E_FAIL;
  Line2d line;
  if (CreateLine2dFromPoints(&line, anchor, towards) != kCurveOk) return E_FAIL;
  if (perpendicular) {
    Line2d across;
    if (CreatePerpendicularLine2d(&across, &line, anchor) != kCurveOk) return E_FAIL;
    line = across;
  }
  const HRESULT result = FromCurveError(CreateCircle2dTangentToLine(arc, &line, start, end));
  if (FAILED(result)) return result;
  Point2d first{}, second{};
  // Read back from the line, because the perpendicular case has replaced it and anchor and towards
  // no longer describe the tangent.
  GetLine2dEndPoints(&line, &first, &second);
  SetDirectionArc2d(arc, TangentArcSense(first, second, end));
  return S_OK;
}

Point2d LockedRadiusEndTarget(Point2d start, Point2d end, double r) {
  const double distance = GetDistancePoint2d(start, end);
  // A chord cannot be longer than the diameter. With r = 5 and the end 20 away, the factor is 0.5
  // and the target lies 10 from the start, in the same direction.
  if (distance <= 2.0 * r) return end;
  return start + (2.0 * r / distance) * (end - start);
}

int LockedRadiusArc(Point2d start, Point2d end, double r, Arc2d* arc) {
  const Point2d target = LockedRadiusEndTarget(start, end, r);
  int error = CreateArc2dFromStartTangent(arc, start, r, target, end);
  if (error != kCurveOk) return error;
  // The tolerance keeps an exact half turn from being taken as past it through rounding.
  if (GetSweepAngleArc2d(arc) <= std::numbers::pi + GetDistanceTolerance()) return kCurveOk;
  // Past a half turn the short way round the other centre is the arc meant.
  Point2d centres[2];
  int nearer = 0;
  error = ComputeCircleCenters2d(start, target, r, arc->center, centres, &nearer);
  if (error != kCurveOk) return error;
  // nearer is the centre the long arc already uses, so 1 - nearer picks the other one.
  error = CreateArc2dFromCenter(arc, centres[1 - nearer], start, target);
  if (error == kCurveOk) SetDirectionArc2d(arc, 1);
  return error;
}

int LockedRadiusArcNear(Point2d start, Point2d end, double r, Point2d previousCentre, Arc2d* arc) {
  const Point2d target = LockedRadiusEndTarget(start, end, r);
  Point2d centres[2];
  int nearer = 0;
  // Choosing the centre nearest the previous one keeps the arc on its side of the chord while the
  // end moves.
  int error = ComputeCircleCenters2d(start, target, r, previousCentre, centres, &nearer);
  if (error != kCurveOk) return error;
  error = CreateArc2dFromCenter(arc, centres[nearer], start, target);
  if (error == kCurveOk) SetDirectionArc2d(arc, 1);
  return error;
}

HRESULT LockedRadiusArcTowards(const Arc2d& current, double r, Point2d pointer, Arc2d* arc, int* changed) {
  Point2d start{}, end{};
  GetArc2dEndPoints(&current, &start, &end);
  const UnitVector2d back = CreateUnitVector2d(start - end);
  const UnitVector2d out = CreateUnitVector2d(pointer - start);
  // Tells the pointer's side of the chord: with start (0,0) and end (10,0), a pointer at (5,3)
  // gives a negative product and 0, one at (5,-3) gives 1.
  const int sense = CrossVector2d(ConvertUnitVector2dToVector2d(back), ConvertUnitVector2dToVector2d(out)) >= 0.0;
  Arc2d between;
  const int error = CreateArc2dFromTangents(&between, start, end, r, pointer);
  if (error == kCurveInvalidArgument) return E_INVALIDARG;
  if (error != kCurveOk) return E_FAIL;
  *arc = current;
  *changed = 0;
  // The new arc only lends its centre; when that is the current one, the arc is kept and not
  // reported as changed.
  if (!IsEqualPoint2d(between.center, current.center)) {
    if (CreateArc2dFromCenter(arc, between.center, start, end) != kCurveOk) return E_FAIL;
    *changed = 1;
  }
  if (GetDirectionArc2d(arc) != sense) {
    SetDirectionArc2d(arc, sense);
    *changed = 1;
  }
  return S_OK;
}

int CentreArcSense(Point2d centre, Point2d start, Point2d pointer) {
  // With the centre at (0,0) and the start at (1,0), a pointer at (0,1) gives -1 and sense 1, one
  // at (0,-1) gives sense 0. A pointer in line with both also gives 0.
  return CrossVector2d(centre - start, pointer - centre) < 0.0 ? 1 : 0;
}

bool PointerOnStartSide(Point2d centre, Point2d start, Point2d pointer) {
  return DotVector2d(centre - start, pointer - centre) < 0.0;
}

Point2d SnapStartToCentreAxes(Point2d centre, Point2d start, double zone) {
  // Only one coordinate moves, so the radius changes slightly: with centre (0,0) and zone 0.1, a
  // start at (0.05,3) becomes (0,3). A start within both zones is aligned in x only.
  if (std::fabs(start.x - centre.x) < zone) return {centre.x, start.y};
  if (std::fabs(start.y - centre.y) < zone) return {start.x, centre.y};
  return start;
}

HRESULT CentreArc(Point2d centre, Point2d start, Point2d end, double sweep, int sense, Arc2d* arc) {
  if (IsEqualPoint2d(start, centre) || (sweep <= 0.0 && IsEqualPoint2d(end, centre))) return E_INVALIDARG;
  // A positive sweep fixes the arc by itself and the end is ignored, which is why an end on the
  // centre is refused only without one.
  if (sweep > 0.0) {
    const Vector2d radius = start - centre;
    const double r = GetLengthVector2d(radius);
    *arc = {centre, {1.0, 0.0}, r, r, std::atan2(radius.y, radius.x), sweep, static_cast<std::uint8_t>(sense ? 1 : 0)};
    return S_OK;
  }
  if (CreateArc2dFromCenter(arc, centre, start, end) != kCurveOk) return E_FAIL;
  SetDirectionArc2d(arc, sense);
  return S_OK;
}

// The arc command's own constructions: which part of the three-point arc
// the pointer moves, the arc leaving an element tangentially or at a right
// angle, and arcs of a keyed radius. Kept apart from the command so they can
// be checked against closed forms without a view.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/hresult.h"

// Phase codes of the arc's last point: the pointer's projection onto the
// chord lies strictly between start and end, at or before the start, or at
// or beyond the end.
enum ArcPointerPlace : int {
  kArcThroughBetween = 11,
  kArcBeforeStart = 12,
  kArcBeyondEnd = 13,
};
ArcPointerPlace ClassifyArcPointer(Point2d start, Point2d end, Point2d pointer);

// The three-point arc for the pointer's place: from start to end through
// the pointer (between), from the pointer to the end through the start
// (before), from the start to the pointer through the end (beyond).
// E_INVALIDARG when the points give no arc, E_FAIL on other curve errors.
HRESULT ArcForPointerPlace(ArcPointerPlace place, Point2d start, Point2d end, Point2d pointer, Arc2d* arc);

// 1 (counter-clockwise) when the end lies ahead of the start along the
// tangent's direction and to its left, or neither ahead nor to the left.
int TangentArcSense(Point2d tangentFirst, Point2d tangentSecond, Point2d end);

// The arc that leaves start along the line anchor -> towards (perpendicular
// 1: along the line at right angles to it through the anchor) and ends at
// end, running the way TangentArcSense gives. E_INVALIDARG: end on the line.
HRESULT TangentArc(Point2d anchor, Point2d towards, int perpendicular, Point2d start, Point2d end, Arc2d* arc);

// Where an arc of radius r from start can end for a wanted end: the end
// itself within 2 r of the start, else the point 2 r from the start towards it.
Point2d LockedRadiusEndTarget(Point2d start, Point2d end, double r);

// The arc of radius r from start towards end that leaves start turning
// towards end; when that arc would sweep past a half turn it is rebuilt,
// counter-clockwise, about the other centre. A curve error code.
int LockedRadiusArc(Point2d start, Point2d end, double r, Arc2d* arc);
// As LockedRadiusArc, the centre kept on the side of previousCentre:
// counter-clockwise about the nearer of the two centres. A curve error code.
int LockedRadiusArcNear(Point2d start, Point2d end, double r, Point2d previousCentre, Arc2d* arc);

// The arc of radius r between current's end points that bulges towards the
// pointer, running counter-clockwise exactly when the pointer lies left of,
// or on, the way from end to start continued past the start. *changed says
// whether the arc differs from current. E_INVALIDARG when the ends lie
// farther apart than 2 r.
HRESULT LockedRadiusArcTowards(const Arc2d& current, double r, Point2d pointer, Arc2d* arc, int* changed);

// About a centre: 1 (counter-clockwise) when the pointer lies
// counter-clockwise of the start seen from the centre, on the way the arc
// turns from the start.
int CentreArcSense(Point2d centre, Point2d start, Point2d pointer);
// True when, seen from the centre, the pointer lies on the start's side.
bool PointerOnStartSide(Point2d centre, Point2d start, Point2d pointer);
// The start put on the centre's vertical (or else horizontal) when it lies
// within zone of it.
Point2d SnapStartToCentreAxes(Point2d centre, Point2d start, double zone);
// The arc about centre from start, running the way sense says: to the
// direction of end, or over sweep when sweep is above 0 (end unused).
// E_INVALIDARG when start or end lies on the centre.
HRESULT CentreArc(Point2d centre, Point2d start, Point2d end, double sweep, int sense, Arc2d* arc);

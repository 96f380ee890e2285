// The circle the circle command shows for the points and radius given so
// far: through three points, of a keyed radius through one or two points,
// about a centre, or leaving a line tangentially. Kept apart from the
// command so the constructions can be checked without a view.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

enum CircleMode : int {
  kCircleFromStroke = 0,
  kCircleThreePoints = 1,
  kCircleCentre = 2,
  kCircleTangent = 3,
};

struct CircleInput {
  int mode = kCircleThreePoints;
  int assistEngaged = 0;        // tangent mode: the start lies on an element to leave tangentially
  int directionUndecided = 0;   // the assist has not decided the way yet
  int given[3] = {};
  Point2d points[3] = {};
  double radius = 0.0;
  int radiusLocked = 0;
  Line2d tangentLine = {};      // the assist's tangent at the start, when engaged
};

// S_OK with *circle set; E_INVALIDARG when this input gives no circle
// (coincident or collinear points, no tangent solution, two points farther
// apart than a keyed diameter); E_FAIL when the input is not far enough.
HRESULT ComputeCircleGeometry(const CircleInput& input, Ellipse2d* circle);

// The circle of radius through a and b whose centre is the nearer one to
// near (chooseNearer 1) or the first of the two (0); a curves2d error code.
int CircleOfRadiusThrough(Point2d a, Point2d b, double radius, Point2d near, int chooseNearer, Ellipse2d* circle);
// The full circle that leaves start along line and passes through end; a
// curves2d error code (kCurveNoSolution when end lies on the line).
int CircleTangentToLine(const Line2d& line, Point2d start, Point2d end, Ellipse2d* circle);
// The circle turned over to the other side of a point on it: the centre
// moves to the radius beyond the point, away from the old centre.
void MirrorCircleCentre(Ellipse2d* circle, Point2d through);

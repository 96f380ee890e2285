// The ellipse the ellipse command shows for the points and keyed values given
// so far: its first axis from a centre or from the axis ends, and the second
// radius through a point kept within the band of the first axis. Kept apart
// from the command so the constructions can be checked without a view.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct EllipseInput {
  // 1: points are the centre, the first axis end and a point on the ellipse;
  // 0: the two first axis ends and a point on the ellipse.
  int centreMode = 1;
  int given[3] = {};
  int accepted[3] = {};
  Point2d points[3] = {};
  double firstRadius = 0.0;
  double secondRadius = 0.0;
  double angle = 0.0;
  int firstLocked = 0;
  int secondLocked = 0;
  int angleLocked = 0;
};

// The first axis as far as the input gives it: the centre, the axis angle
// from +x and the first radius.
struct EllipseAxis {
  Point2d centre;
  double angle;
  double firstRadius;
};

// A point on an ellipse whose second radius would be 100 times its first or
// more shows nothing: the ellipse would not fit any view.
inline constexpr double kLargestAxisRatio = 100.0;

// The direction of the first axis while the angle is not keyed: from the
// centre (or first axis end) to the axis end the pointer gives.
double FollowedAxisAngle(const EllipseInput& in);
EllipseAxis ComputeEllipseAxis(const EllipseInput& in);
// 1 when the point lies between the lines across the first axis at its ends;
// else 0, with the point moved onto the nearer of those lines, just inside.
int KeepInAxisBand(const EllipseAxis& axis, Point2d* point);
// The second radius of the ellipse about the axis that passes through the
// point; the point's distance from the centre when no such ellipse exists.
double SecondRadiusThrough(const EllipseAxis& axis, Point2d point);

// The ellipse made when the element is created: the second radius keyed, or
// the third point's distance from the centre. E_INVALIDARG for coincident
// points or a degenerate ellipse; E_FAIL when the input is not far enough.
HRESULT ComputeEllipseGeometry(const EllipseInput& in, Ellipse2d* ellipse);
// The ellipse while the pointer moves the last point: the second radius
// keyed or through the point. S_FALSE leaves *ellipse as it was: the point
// lies outside the band or the second radius is kLargestAxisRatio times the
// first or more. *shown (may be null): 1 when the ellipse is to be shown.
HRESULT RebuildEllipseThroughPoint(const EllipseInput& in, Ellipse2d* ellipse, int* shown);

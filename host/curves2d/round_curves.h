// Lines and circles, the curves whose meetings have closed forms: the
// whole curve under a line, circular arc or circle record, and where two
// of them meet. The chamfer fit and the fillet solver stand on these.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

// An unbounded line through `point` along `direction`, or a whole circle
// about `point` of `radius`.
struct RoundCurve2d {
  bool straight;
  Point2d point;
  Vector2d direction;
  double radius;
};

// False for other kinds, elliptical arcs and ellipses among them.
bool GetRoundCurve2d(const TypedCurve2d* curve, RoundCurve2d* round);

// Where the unbounded line meets the curve; a touch within the distance
// tolerance counts once.
std::vector<Point2d> MeetLineRoundCurve2d(Point2d origin, Vector2d direction, const RoundCurve2d& curve);
// Where two such curves meet: none for parallel lines or one circle twice.
std::vector<Point2d> MeetRoundCurves2d(const RoundCurve2d& a, const RoundCurve2d& b);

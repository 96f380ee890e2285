// Where two B-splines meet: pairs of span Bezier pieces whose control boxes
// overlap are halved until both are nearly straight, then Newton's method on
// the two pieces finds their crossing. A file of its own because it works on
// the pieces' control points, not through curve evaluation.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

// converged: the two points found lie within tolerance of each other. A pair
// of pieces that comes within tolerance without Newton's method converging
// (the curves touch, so the Jacobian is singular there) gives an
// unconverged seed for a damped refinement by the caller.
struct BsplineMeeting2d {
  double paramA;
  double paramB;
  Point2d point;
  bool converged;
};

// Meetings and seeds, possibly several for one point; invalid curves:
// kCurveInvalidArgument.
int FindBsplineMeetings2d(const BspCurve2d* a, const BspCurve2d* b, double tolerance,
                          std::vector<BsplineMeeting2d>* out);

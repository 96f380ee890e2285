// Where two B-splines meet: pairs of span Bezier pieces are clipped to each
// other's fat lines, and halved where clipping stalls, until both are
// straight within tolerance; Newton's method on the two spans then finds
// their crossing. A file of its own because it works on the pieces' control
// points, not through curve evaluation.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

// converged: the two points found lie within tolerance of each other. A
// touch (the curves meet without crossing, so the Jacobian is singular
// there) gives an unconverged seed for a damped refinement by the caller.
struct BsplineMeeting2d {
  double paramA;
  double paramB;
  Point2d point;
  bool converged;
};

// Meetings and seeds, possibly several for one point. Where the curves run
// within tolerance of each other along a stretch, *shared becomes true and
// the stretch's ends are the meetings that stand for it. Invalid curves:
// kCurveInvalidArgument.
int FindBsplineMeetings2d(const BspCurve2d* a, const BspCurve2d* b, double tolerance,
                          std::vector<BsplineMeeting2d>* out, bool* shared);

// Where two B-splines run along each other: the stretches the pair search
// finds, and what they stand for among the meetings.
#pragma once

#include <vector>

#include "host/curves2d/bspline_pair_meetings.h"
#include "host/curves2d/curve_records.h"

// a from lowA to highA stays within tolerance of b from lowB to highB
// (curve parameters).
struct BsplineRun2d {
  double lowA, highA, lowB, highB;
};

// Joins the runs that follow on along a. A long one is a shared stretch:
// its two ends, on both curves, replace every meeting along it, and the
// answer is true. A short one is a touch: told by a crossing found along it,
// or else by an unconverged seed at its middle.
bool SettleBsplineRuns2d(const BspCurve2d* a, const BspCurve2d* b, std::vector<BsplineRun2d> found,
                         std::vector<BsplineMeeting2d>* meetings);

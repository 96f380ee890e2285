// Enclosed area of a closed chain of curves and the inside/outside test of a
// point against a closed curve.
#pragma once

#include "host/curves2d/curve_records.h"

// The area enclosed by count curves that run end to end and close (one
// closed curve alone is fine). Consecutive curves, and the last and the
// first, must meet within the larger of tolerance and the distance
// tolerance, else kCurveNoSolution. The answer is not negative whatever the
// direction of travel.
int ComputeEnclosedArea2d(int count, const TypedCurve2d* curves, double tolerance, double* area);
// The signed area (positive for counter-clockwise travel) of the same chain.
int ComputeSignedArea2d(int count, const TypedCurve2d* curves, double tolerance, double* area);
// *result: 1 inside, 0 outside, 2 on the curve (within tolerance) of a
// closed curve; an open curve: kCurveInvalidArgument.
int ClassifyPointInTypedCurve2d(Point2d point, double tolerance, const TypedCurve2d* curve, int* result);

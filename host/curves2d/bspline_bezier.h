// The piecewise Bezier form of a B-spline, in which the curve is edited:
// every interior knot at multiplicity order - 1, so that every (order - 1)-th
// pole is a node the curve passes through. And the way back.
#pragma once

#include "host/curves2d/curve_records.h"

// The number of poles of the Bezier form of a curve with distinct interior
// knots: (order - 1) (poleCount - order + 1) + 1.
int GetBezierPoleCount(const BspCurve2d* curve);
// Writes the Bezier form of a clamped source into bezier, whose data the
// caller allocated for at least the poles the form needs (kCurveOutOfRange
// when too few). An unclamped source: kCurveUnsupportedKind.
int ConvertBspCurve2dToBezier(const BspCurve2d* source, BspCurve2d* bezier);
// Removes, in place, every interior knot occurrence that can go without
// moving the curve by more than the distance tolerance.
int ConvertBezierToBspCurve2d(BspCurve2d* curve);

// Stretches of B-spline curves as curves of their own, and B-splines turned
// round: what cutting an element and walking a loop along a B-spline take.
#pragma once

#include "host/curves2d/curve_records.h"

// A new record (AllocBspCurve2d, with its data) of the stretch from u0 to u1
// (u0 < u1, both in the curve's range), the same points under the same
// parameter; null when it cannot be made.
BspCurve2d* ExtractBspCurve2dStretch(const BspCurve2d& source, double u0, double u1);

// The same points walked the other way, over the same parameter range when
// the knots are clamped.
void ReverseBspCurve2d(BspCurve2d* curve);

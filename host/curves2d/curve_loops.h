// Closed loops made of pieces of curves: cutting the piece of a curve that a
// walk between two points runs along, checking that pieces join into a
// closed loop, and whether a curve lies inside a loop. The fill of regions
// builds its loops from these.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

// The part of the curve a walk from startParam to endParam runs along, in
// the walk's direction, appended to pieces as new records (line, arc,
// B-spline (two across a closed one's seam) or, for a box, one line per side
// it crosses). probeParam lies just after the start in the direction of the
// walk: on a closed curve it says which way round the walk goes; equal start
// and end there mean once all the way round.
// Lists: kCurveUnsupportedKind.
int ExtractTypedCurve2dPiece(const TypedCurve2d* curve, double startParam, double probeParam, double endParam,
                             std::vector<TypedCurve2d>* pieces);

// 1 when every curve starts where the one before it ends and the last ends
// where the first starts, within the distance tolerance; else 0.
int IsValidComplexString2d(int count, const TypedCurve2d* curves);

// *result 1 when the curve (of any kind, lists member by member) has points
// inside the closed loop and none outside it; touching the loop is allowed.
int IsCurveInsideLoop2d(const TypedCurve2d* loop, const TypedCurve2d* curve, int* result);

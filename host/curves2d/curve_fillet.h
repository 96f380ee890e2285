// Fillets between two curves: the arc of a radius tangent to both, or the
// radius found from where the user picked. The fillet and chamfer creation
// checks a pair of elements with these before asking the host for a fillet.
#pragma once

#include "host/curves2d/curve_records.h"

// Owned copies of the two element curves for the solver (free each with
// FreeTypedCurve2dPointer). Kinds other than line, arc, ellipse and
// B-spline: kCurveUnsupportedKind.
int PrepareCurvePair2d(const TypedCurve2d* first, const TypedCurve2d* second, TypedCurve2d* a, TypedCurve2d* b);
// The arc of radius tangent to a and b (both taken as running on past their
// ends), from its tangent point on a to the one on b, the shorter way round.
// pickSide 1: the fillet lies on the pick point's side of each curve;
// pickSide 0: of the fillets on any sides, the one whose centre is nearest
// the pick. Parallel lines: kCurveParallel; a radius below the distance
// tolerance: kCurveDegenerate; no fillet found: kCurveNotConverged.
int SolveCurvePair2d(const TypedCurve2d* a, const TypedCurve2d* b, double radius, Point2d pick, int pickSide,
                     Arc2d* fillet);
// The fillet whose radius is found: fixedEnds 0, on the pick point's side
// of both curves with its centre as near the pick as the curves allow;
// fixedEnds 1 or 2, touching a at onA (or b at onB), the point taken to its
// foot on that curve. Other values: kCurveInvalidArgument.
int SolveCurvePair2dWithValues(const TypedCurve2d* a, const TypedCurve2d* b, Point2d pick, int fixedEnds,
                               Point2d onA, Point2d onB, Arc2d* fillet);
// The value an arc or circle element takes from a solved curve: its radius
// (the first radius of an elliptical one). Other kinds: kCurveUnsupportedKind.
int ConvertTypedCurve2dForElement(const TypedCurve2d* curve, double* radius);

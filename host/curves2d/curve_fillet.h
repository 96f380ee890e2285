// Fillets between two curves: the arc of a radius tangent to both, or the
// radius found from where the user picked. The fillet and chamfer creation
// checks a pair of elements with these before asking the host for a fillet.
#pragma once

#include <vector>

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
// Every fillet of radius between a and b, on any sides, whose tangent points
// lie on both curves as they are (not run on past their ends): the centres,
// one each. A keyed radius at a corner with room for one fillet has one.
int IntersectCurvePair2d(const TypedCurve2d* a, const TypedCurve2d* b, double radius, std::vector<Point2d>* centers);
// How a fillet arc touches the circle of a leg arc. Codes: 0 it does not
// touch it; 1 it touches from outside; 2 the leg's circle lies inside the
// fillet's, or the fillet's middle lies on the leg (no corner is rounded);
// 3 it touches from inside. tangent receives the touching point (codes 1-3).
int ClassifyArc2dSide(const Arc2d* fillet, const Arc2d* leg, Point2d middle, int* code, Point2d* tangent);
// The fillet whose radius is found: fixedEnds 0, on the pick point's side
// of both curves, the arc running through the pick when some radius puts it
// there (the one with the tangent points nearest the pick when several do),
// else with its centre as near the pick as the curves allow;
// fixedEnds 1 or 2, touching a at onA (or b at onB), the point taken to its
// foot on that curve. Other values: kCurveInvalidArgument.
int SolveCurvePair2dWithValues(const TypedCurve2d* a, const TypedCurve2d* b, Point2d pick, int fixedEnds,
                               Point2d onA, Point2d onB, Arc2d* fillet);
// The value an arc or circle element takes from a solved curve: its radius
// (the first radius of an elliptical one). Other kinds: kCurveUnsupportedKind.
int ConvertTypedCurve2dForElement(const TypedCurve2d* curve, double* radius);

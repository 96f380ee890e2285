// Intersections of curves of every kind with each other. Lines, circles and
// ellipses meet lines in closed form, circles meet circles in closed form; a
// line or conic meets any other curve through the roots of its implicit form
// along that curve; two B-splines clip their span pieces to each other and
// refine by Newton's method. Touching within the distance tolerance counts
// as one meeting point.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

struct CurveIntersection2d {
  Point2d point;
  double paramA;
  double paramB;
};

// The unbounded lines' crossing; parallel lines: kCurveParallel.
int IntersectLines2d(const Line2d* a, const Line2d* b, Point2d* point, double* paramA, double* paramB);

// The meeting points in order along a. *overlap becomes 1 when the curves
// share a stretch: collinear lines, arcs of one circle, or a curve lying
// wholly on a line or conic, or B-splines running within tolerance of each
// other along a stretch; the ends of the shared stretch are then among the
// points.
int FindCurveIntersections2d(const TypedCurve2d* a, const TypedCurve2d* b, std::vector<CurveIntersection2d>* out,
                             int* overlap);

// The same with the three arrays in geometry memory (FreeGeom2dMemory each;
// null when there is no point).
int IntersectTypedCurves2d(const TypedCurve2d* a, const TypedCurve2d* b, int* count, Point2d** points,
                           double** paramsA, double** paramsB, int* overlap);

// The meeting points into the caller's array of room for capacity (more:
// kCurveOutOfRange). mode 0 takes a line a unbounded (its parameters stay
// those of the record); mode 1 takes both curves as they are.
int IntersectTypedCurves2dInto(const TypedCurve2d* a, const TypedCurve2d* b, int mode, int capacity, int* count,
                               CurveIntersection2d* out, int* overlap);

// B-splines from points: interpolation through points (the placement and
// stroke commands use order 4) and approximation of a curve by one with
// fewer poles within a tolerance.
#pragma once

#include "host/curves2d/curve_records.h"

// The clamped curve of the order through the points in order, with
// chord-length parameters on [0, 1]. Points within the distance tolerance
// of the point before them are passed over; fewer points left than the
// order lower the order to their count. Fewer than 2: kCurveDegenerate.
// out receives new data (what it held before is not freed).
int CreateBspCurve2dFromPoints(BspCurve2d* out, const Point2d* points, int count, int order);
// The same, passing over points within tolerance of the point kept before
// them (the last point is always kept): a dense stroke gives a calm curve.
int CreateBspCurve2dFromPointsEx(BspCurve2d* out, const Point2d* points, int count, int order, double tolerance);
// The same curve through the points that leaves the first one along the
// tangent: one pole more than points, the second on the tangent's ray.
int CreateBspCurve2dFromPointsWithStartTangent(BspCurve2d* out, const Point2d* points, int count, int order,
                                               UnitVector2d tangent);
// A curve of the source's order with as few poles as keep it within
// tolerance of the source, by least squares with the source's end points
// kept. out receives new data.
int ApproximateBspCurve2d(const BspCurve2d* source, double tolerance, BspCurve2d* out);

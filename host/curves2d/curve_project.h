// Nearest points: the parameter of the point of a curve nearest to a given
// point, the distance to a curve, and the per-kind projections the commands
// call by name. Bounded curves answer within their bounds (an end point when
// the foot lies beyond them).
#pragma once

#include "host/curves2d/curve_records.h"

int GetNearestPointOnTypedCurve2d(const TypedCurve2d* curve, Point2d point, Point2d* nearest, double* param);
// The same for a caller that asks only about points within the distance:
// where the curve comes no nearer, any of its points farther than that may
// answer (a B-spline's spans beyond it are not searched).
int GetNearestPointWithinTypedCurve2d(const TypedCurve2d* curve, Point2d point, double within, Point2d* nearest,
                                      double* param);
int GetParameterOnTypedCurve2d(const TypedCurve2d* curve, Point2d point, double* param);
int GetDistanceToTypedCurve2d(const TypedCurve2d* curve, Point2d point, double* distance);
// The angle parameter of the nearest ellipse point.
int ProjectPointOnEllipse2d(const Ellipse2d* ellipse, Point2d point, double* angle);
// The ratio parameter (0 start, 1 end) of the nearest point of the arc.
int ProjectPointOnArc2d(const Arc2d* arc, Point2d point, double* ratio);
int ProjectPointOnBspCurve2d(const BspCurve2d* curve, Point2d point, double* param);
// The line from the point to its nearest point on the curve, over
// [0, distance]; for a point on the curve, a zero-length line along the
// curve's tangent there.
int CreateLine2dFromCurveAtPoint(Line2d* line, const TypedCurve2d* curve, Point2d point);

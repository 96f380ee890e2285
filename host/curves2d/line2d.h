// Line records: construction from the inputs the commands have (two points,
// a point and a direction or angle), their measures and the foot of a point.
#pragma once

#include "host/curves2d/curve_records.h"

// From start to end; coincident points: kCurveDegenerate.
int CreateLine2dFromPoints(Line2d* line, Point2d start, Point2d end);
// The same construction under the name the sheet border uses.
inline int CreateLine2dFromEndPoints(Line2d* line, Point2d start, Point2d end) {
  return CreateLine2dFromPoints(line, start, end);
}
// Through point along direction over [startParam, endParam]: the parameters
// are distances from the point, so (p, d, -r, r) runs 2r centred on p. Equal
// parameters give a zero-length line, which is allowed here.
int CreateLine2dFromPointDirection(Line2d* line, Point2d point, UnitVector2d direction, double startParam,
                                   double endParam);
// From start at angle (radians from +x) over length.
int CreateLine2dFromPointAngle(Line2d* line, Point2d start, double angle, double length);
// From start towards another point over length (the other point only gives
// the direction); coincident points: kCurveDegenerate.
int CreateLine2dAtAngle(Line2d* line, Point2d start, Point2d towards, double length);
// The line from center to point turned about center by angle radians.
int CreateRotatedLine2d(Line2d* line, Point2d center, Point2d point, double angle);
// Through point, a quarter turn counter-clockwise of the line, as long as it.
int CreatePerpendicularLine2d(Line2d* out, const Line2d* line, Point2d through);
// Parallel at distance, positive to the left of the line's direction.
int OffsetLine2d(Line2d* out, const Line2d* line, double distance);

// The points at the start and end parameters (either out may be null).
void GetLine2dEndPoints(const Line2d* line, Point2d* start, Point2d* end);
void GetLine2dEndPoint(const Line2d* line, Point2d* end);
void GetLine2dParameterRange(const Line2d* line, double* startParam, double* endParam);
// The distance between the end points (0 for a zero-length line).
double GetLengthLine2d(const Line2d* line);
// Keeps the start and the direction; a negative length: kCurveInvalidArgument.
int SetLengthLine2d(Line2d* line, double length);
// Direction angle in [0, 2 pi).
double GetAngleLine2d(const Line2d* line);
// origin + param direction, for any parameter (the line runs on).
void EvaluateLine2d(const Line2d* line, double param, Point2d* point);
// The point at distance from the start, measured along the line.
void GetPointAlongLine2d(const Line2d* line, double distance, Point2d* point);
// Parameter of the foot of the perpendicular on the unbounded line.
void ProjectPointOnLine2d(const Line2d* line, Point2d point, double* param);
// Distance from the point to the line between its end points.
double GetDistancePointToLine2d(const Line2d* line, Point2d point);
// Parameters (0 to 1) along segments p0-p1 and q0-q1 of their nearest
// approach, and its distance; positions are vectors from any one origin.
double NearestOnSegments2d(Vector2d p0, Vector2d p1, Vector2d q0, Vector2d q1, double* u, double* w);

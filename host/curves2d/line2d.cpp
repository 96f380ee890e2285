// Line records. Everything is computed relative to the line's origin, so a
// line far from the world origin loses no precision.
#include "host/curves2d/line2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/vecmath/tolerance.h"

// Builds and measures lines stored as an origin, a unit direction and two parameters. Creators
// taking a direction, an angle or a turn end in CreateLine2dFromPointDirection;
// CreateLine2dFromPoints fills the record itself. Because the direction is unit, a parameter
// difference is a length. The end parameter may lie below the start one, so measures that follow
// the line's travel take its sense from the order of the two.
int CreateLine2dFromPoints(Line2d* line, Point2d start, Point2d end) {
  if (!line) return kCurveInvalidArgument;
  if (IsEqualPoint2d(start, end)) return kCurveDegenerate;
  const Vector2d d = end - start;
  *line = {start, CreateUnitVector2d(d), 0.0, GetLengthVector2d(d)};
  return kCurveOk;
}

int CreateLine2dFromPointDirection(Line2d* line, Point2d point, UnitVector2d direction, double startParam,
                                   double endParam) {
  if (!line) return kCurveInvalidArgument;
  int err = 0;
  // The direction is normalized again, since a length other than 1 would break the equality of
  // parameters and distances.
  const UnitVector2d unit = CreateUnitVector2d(ConvertUnitVector2dToVector2d(direction), &err);
  if (err) return kCurveDegenerate;
  *line = {point, unit, startParam, endParam};
  return kCurveOk;
}

int CreateLine2dFromPointAngle(Line2d* line, Point2d start, double angle, double length) {
  return CreateLine2dFromPointDirection(line, start, CreateUnitVector2dFromAngle(angle), 0.0, length);
}

int CreateLine2dAtAngle(Line2d* line, Point2d start, Point2d towards, double length) {
  if (IsEqualPoint2d(start, towards)) return kCurveDegenerate;
  return CreateLine2dFromPointDirection(line, start, CreateUnitVector2d(towards - start), 0.0, length);
}

int CreateRotatedLine2d(Line2d* line, Point2d center, Point2d point, double angle) {
  const Vector2d radius = point - center;
  const double length = GetLengthVector2d(radius);
  if (length < GetDistanceTolerance()) return kCurveDegenerate;
  const double direction = std::atan2(radius.y, radius.x) + angle;
  return CreateLine2dFromPointAngle(line, center, direction, length);
}

int CreatePerpendicularLine2d(Line2d* out, const Line2d* line, Point2d through) {
  if (!line) return kCurveInvalidArgument;
  // A quarter turn maps (x, y) to (-y, x), so direction (1, 0) gives (0, 1). It turns the stored
  // direction, whichever way the parameters run.
  const UnitVector2d normal{-line->direction.y, line->direction.x};
  return CreateLine2dFromPointDirection(out, through, normal, 0.0, GetLengthLine2d(line));
}

int OffsetLine2d(Line2d* out, const Line2d* line, double distance) {
  if (!out || !line) return kCurveInvalidArgument;
  *out = *line;
  // Only the origin moves, so the parameters stay valid, and out may be the same record as line.
  // With direction (1, 0), distance 2 shifts by (0, 2) and -2 by (0, -2).
  out->origin = line->origin + distance * UnitVector2d{-line->direction.y, line->direction.x};
  return kCurveOk;
}

void GetLine2dEndPoints(const Line2d* line, Point2d* start, Point2d* end) {
  if (start) EvaluateLine2d(line, line->startParam, start);
  if (end) EvaluateLine2d(line, line->endParam, end);
}

void GetLine2dEndPoint(const Line2d* line, Point2d* end) { EvaluateLine2d(line, line->endParam, end); }

void GetLine2dParameterRange(const Line2d* line, double* startParam, double* endParam) {
  if (startParam) *startParam = line->startParam;
  if (endParam) *endParam = line->endParam;
}

double GetLengthLine2d(const Line2d* line) { return std::fabs(line->endParam - line->startParam); }

int SetLengthLine2d(Line2d* line, double length) {
  if (!line || length < 0.0) return kCurveInvalidArgument;
  // The running sense is kept: start 5, end 2 and length 4 give end 1. Equal parameters count as
  // forward.
  line->endParam = line->startParam + (line->endParam >= line->startParam ? length : -length);
  return kCurveOk;
}

double GetAngleLine2d(const Line2d* line) {
  const double sign = line->endParam >= line->startParam ? 1.0 : -1.0;
  double angle = std::atan2(sign * line->direction.y, sign * line->direction.x);
  // atan2 returns -pi to pi, so a line pointing straight down goes from -pi/2 to 3 pi/2.
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  return angle;
}

void EvaluateLine2d(const Line2d* line, double param, Point2d* point) {
  *point = line->origin + param * line->direction;
}

void GetPointAlongLine2d(const Line2d* line, double distance, Point2d* point) {
  const double sign = line->endParam >= line->startParam ? 1.0 : -1.0;
  EvaluateLine2d(line, line->startParam + sign * distance, point);
}

void ProjectPointOnLine2d(const Line2d* line, Point2d point, double* param) {
  *param = DotVector2d(point - line->origin, ConvertUnitVector2dToVector2d(line->direction));
}

double GetDistancePointToLine2d(const Line2d* line, Point2d point) {
  double t = 0.0;
  ProjectPointOnLine2d(line, point, &t);
  const double low = std::min(line->startParam, line->endParam);
  // std::clamp needs its bounds in order, and a reversed line has them swapped. For a line from 0
  // to 10 along x and the point (13, 4), t = 13 is clamped to 10 and the distance is 5.
  const double high = std::max(line->startParam, line->endParam);
  Point2d foot{};
  EvaluateLine2d(line, std::clamp(t, low, high), &foot);
  return GetDistancePoint2d(point, foot);
}

double NearestOnSegments2d(Vector2d p0, Vector2d p1, Vector2d q0, Vector2d q1, double* u, double* w) {
  const Vector2d d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const double a = DotVector2d(d1, d1), e = DotVector2d(d2, d2), f = DotVector2d(d2, r);
  const double c = DotVector2d(d1, r), b = DotVector2d(d1, d2);
  const double denom = a * e - b * b;
  // denom is the squared cross product of the two directions, so it vanishes for parallel
  // segments; s then starts at 0 and t is solved from it.
  double s = (a > 0.0 && denom > 1e-300) ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
  double t = e > 0.0 ? (b * s + f) / e : 0.0;
  if (t < 0.0 || t > 1.0) {
    t = std::clamp(t, 0.0, 1.0);
    // Clamping t moves the point on the second segment, so s must be solved again for it. Segments
    // (0,0)-(4,0) and (1,1)-(1,3) give t = -0.5, clamped to 0, then s = 0.25 and distance 1.
    s = a > 0.0 ? std::clamp((b * t - c) / a, 0.0, 1.0) : 0.0;
  }
  *u = s;
  *w = t;
  return GetLengthVector2d((p0 + s * d1) - (q0 + t * d2));
}

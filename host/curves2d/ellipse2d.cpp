// Ellipse, circle and arc records. Circle constructions work relative to one
// of their input points, so that far-from-origin input keeps its precision.
#include "host/curves2d/ellipse2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_numeric.h"
#include "host/vecmath/tolerance.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn:
// -pi/2 becomes 3 pi/2, and 5 pi/2 becomes pi/2.
double NormalizeAngle(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0) angle += kTwoPi;
  return angle;
}

// Magnitude of the derivative of the ellipse point by its angle. The axes have unit length, so
// their rotation drops out and the two components can be squared directly. With positive radii it
// stays above zero, which the Newton division in GetPointOnArc2dAtRatio needs.
double Speed(double a, double b, double angle) {
  const double x = a * std::sin(angle);
  const double y = b * std::cos(angle);
  return std::sqrt(x * x + y * y);
}

// Decides between the closed circle formula and numeric integration, so radii that differ by less
// than the distance tolerance count as a circle.
bool EqualRadii(double a, double b) { return std::fabs(a - b) < GetDistanceTolerance(); }

// Length from the arc's start to the ellipse angle start + s (s >= 0 along
// the arc's sense).
double LengthOver(const Arc2d* arc, double s) {
  // On a circle the speed is constant, so length is radius times angle and needs no integration.
  if (EqualRadii(arc->majorRadius, arc->minorRadius)) return arc->majorRadius * s;
  const double sign = arc->sense ? 1.0 : -1.0;
  // Keeps each Gauss piece at or below an eighth of pi, so the integrand stays smooth within it. A
  // sweep of pi/2 gives 5 pieces, and a very small s still gets one.
  const int pieces = 1 + static_cast<int>(s / (std::numbers::pi / 8.0));
  return IntegrateGauss(
      [&](double t) { return Speed(arc->majorRadius, arc->minorRadius, arc->startAngle + sign * t); }, 0.0, s, pieces);
}

}  // namespace

// The minor axis is not stored: it is (-majorAxis.y, majorAxis.x). With centre (1, 1), axis (0,
// 1), radii 3 and 2 and angle pi/2, x is 0 and y is 2, which gives (-1, 1).
Point2d EvaluateConic2d(Point2d center, UnitVector2d majorAxis, double a, double b, double angle) {
  const double x = a * std::cos(angle);
  const double y = b * std::sin(angle);
  return {center.x + x * majorAxis.x - y * majorAxis.y, center.y + x * majorAxis.y + y * majorAxis.x};
}

// Takes full axis lengths and stores half of each: 10 and 4 become radii 5 and 2. The tolerance
// test applies to the halves. The "major" length may be the shorter one, as nothing here orders
// them.
int CreateEllipse2d(Ellipse2d* ellipse, Point2d center, double majorLength, double minorLength, double rotation) {
  if (!ellipse) return kCurveInvalidArgument;
  if (majorLength / 2.0 < GetDistanceTolerance() || minorLength / 2.0 < GetDistanceTolerance())
    return kCurveDegenerate;
  *ellipse = {center, CreateUnitVector2dFromAngle(rotation), majorLength / 2.0, minorLength / 2.0, 1};
  return kCurveOk;
}

int CreateEllipse2dFromAxis(Ellipse2d* ellipse, Point2d center, Vector2d majorAxis, double ratio, int sense) {
  if (!ellipse) return kCurveInvalidArgument;
  const double a = GetLengthVector2d(majorAxis);
  if (a < GetDistanceTolerance() || a * ratio < GetDistanceTolerance()) return kCurveDegenerate;
  *ellipse = {center, CreateUnitVector2d(majorAxis), a, a * ratio, static_cast<std::uint8_t>(sense ? 1 : 0)};
  return kCurveOk;
}

int CreateEllipse2dFromCenterPoints(Ellipse2d* ellipse, Point2d center, Point2d majorEnd, Point2d minorEnd) {
  if (!ellipse) return kCurveInvalidArgument;
  const Vector2d axis = majorEnd - center;
  const double a = GetLengthVector2d(axis);
  if (a < GetDistanceTolerance()) return kCurveDegenerate;
  const UnitVector2d u = CreateUnitVector2d(axis);
  // The minor radius is the distance of minorEnd from the major axis line, so minorEnd need not
  // lie square to the axis: centre (0, 0), majorEnd (4, 0) and minorEnd (1, 3) give 3. Coinciding
  // ends would give 0 and are taken to mean a circle instead.
  const double b = IsEqualPoint2d(majorEnd, minorEnd) ? a : std::fabs(CrossVector2d({u.x, u.y}, minorEnd - center));
  if (b < GetDistanceTolerance()) return kCurveDegenerate;
  *ellipse = {center, u, a, b, 1};
  return kCurveOk;
}

namespace {

// Centre of the circle through a, b and c, worked out relative to a.
int Circumcenter(Point2d a, Point2d b, Point2d c, Point2d* center) {
  if (IsEqualPoint2d(a, b) || IsEqualPoint2d(b, c) || IsEqualPoint2d(a, c)) return kCurveInvalidArgument;
  const Vector2d ab = b - a;
  const Vector2d ac = c - a;
  if (IsParallelVector2d(ab, ac)) return kCurveNoSolution;
  // Equal distance from a, b and c gives two linear equations in the offset from a, solved with
  // this determinant. For a (0, 0), b (2, 0) and c (0, 2), d is 8 and the centre is (1, 1). The
  // parallel test above keeps d away from zero.
  const double d = 2.0 * CrossVector2d(ab, ac);
  const double ab2 = DotVector2d(ab, ab);
  const double ac2 = DotVector2d(ac, ac);
  *center = a + Vector2d{(ac.y * ab2 - ab.y * ac2) / d, (ab.x * ac2 - ac.x * ab2) / d};
  return kCurveOk;
}

}  // namespace

int CreateCircle2dThroughPoints(Ellipse2d* circle, Point2d a, Point2d b, Point2d c) {
  if (!circle) return kCurveInvalidArgument;
  Point2d center{};
  const int err = Circumcenter(a, b, c, &center);
  if (err != kCurveOk) return err;
  const double r = GetDistancePoint2d(center, a);
  *circle = {center, {1.0, 0.0}, r, r, 1};
  return kCurveOk;
}

// Finds both centres at the given radius from a and b, centers[0] to the left of the direction
// from a to b. For (0, 0), (6, 0) and radius 5, half is 3 and h is 4, giving (3, 4) and (3, -4).
// The point near affects nothing but *chosen, where a tie gives 0; chosen may be null.
int ComputeCircleCenters2d(Point2d a, Point2d b, double radius, Point2d near, Point2d centers[2], int* chosen) {
  if (!centers || IsEqualPoint2d(a, b) || radius < GetDistanceTolerance()) return kCurveInvalidArgument;
  const Vector2d chord = b - a;
  const double half = 0.5 * GetLengthVector2d(chord);
  if (half > radius + GetDistanceTolerance()) return kCurveNoSolution;
  // Half a chord may exceed the radius by up to the tolerance. The clamp then avoids the root of a
  // negative number, and both centres fall on the chord's midpoint.
  const double h = std::sqrt(std::max(0.0, radius * radius - half * half));
  const Point2d mid = a + 0.5 * chord;
  const UnitVector2d left = CreateUnitVector2d(PerpendicularVector2d(chord));
  centers[0] = mid + h * left;
  centers[1] = mid - h * left;
  if (chosen) *chosen = GetDistancePoint2d(centers[1], near) < GetDistancePoint2d(centers[0], near) ? 1 : 0;
  return kCurveOk;
}

bool IsValidEllipse2d(const Ellipse2d* ellipse) {
  return ellipse && ellipse->majorRadius >= GetDistanceTolerance() &&
         ellipse->minorRadius >= GetDistanceTolerance() &&
         std::fabs(std::hypot(ellipse->majorAxis.x, ellipse->majorAxis.y) - 1.0) < GetDistanceTolerance();
}

bool IsCircle2d(const Ellipse2d* ellipse) { return EqualRadii(ellipse->majorRadius, ellipse->minorRadius); }
Point2d GetCenterEllipse2d(const Ellipse2d* ellipse) { return ellipse->center; }
void SetCenterEllipse2d(Ellipse2d* ellipse, Point2d center) { ellipse->center = center; }
double GetRadiusEllipse2d(const Ellipse2d* ellipse) { return ellipse->majorRadius; }
void GetEllipse2dPoint(const Ellipse2d* ellipse, Point2d* point) { EvaluateEllipse2dAtAngle(ellipse, 0.0, point); }

void EvaluateEllipse2dAtAngle(const Ellipse2d* ellipse, double angle, Point2d* point) {
  *point = EvaluateConic2d(ellipse->center, ellipse->majorAxis, ellipse->majorRadius, ellipse->minorRadius, angle);
}

// The radius comes from start alone; end gives just a direction. Centre (0, 0), start (2, 0) and
// end (0, 5) give radius 2 and sweep pi/2, ending at (0, 2). The result runs counter-clockwise,
// and callers that want the other way round follow with SetDirectionArc2d.
int CreateArc2dFromCenter(Arc2d* arc, Point2d center, Point2d start, Point2d end) {
  if (!arc) return kCurveInvalidArgument;
  if (IsEqualPoint2d(center, start) || IsEqualPoint2d(center, end)) return kCurveDegenerate;
  const Vector2d toStart = start - center;
  const double r = GetLengthVector2d(toStart);
  double sweep = NormalizeAngle(GetAngleBetweenVectors2d(toStart, end - center));
  // An end in the start's direction closes the circle rather than giving
  // nothing; the angle test stands in for a length test at the radius.
  if (sweep * r < GetDistanceTolerance() || (kTwoPi - sweep) * r < GetDistanceTolerance()) sweep = kTwoPi;
  *arc = {center, {1.0, 0.0}, r, r, std::atan2(toStart.y, toStart.x), sweep, 1};
  return kCurveOk;
}

int CreateArc2dThroughPoints(Arc2d* arc, Point2d start, Point2d end, Point2d through) {
  if (!arc) return kCurveInvalidArgument;
  Point2d center{};
  const int err = Circumcenter(start, through, end, &center);
  if (err != kCurveOk) return err;
  // This first gives the counter-clockwise arc from start to end, whether or not it passes through
  // the third point; the direction step then swaps it for the other part if needed. Start (1, 0),
  // end (0, 1) and through (-1, 0) turn a sweep of pi/2 into 3 pi/2 clockwise.
  CreateArc2dFromCenter(arc, center, start, end);
  // Points met counter-clockwise on a circle make a counter-clockwise triangle.
  SetDirectionArc2d(arc, CrossVector2d(through - start, end - through) > 0.0 ? 1 : 0);
  return kCurveOk;
}

// Uses just the line's direction, so start need not lie on the line. For direction (1, 0), start
// (0, 0) and end (2, 2), across is 2 and s is 8 / 4 = 2: centre (0, 2), radius 2. An end straight
// ahead or behind has no such circle, and the test on across also guards the division.
int CreateCircle2dTangentToLine(Arc2d* arc, const Line2d* line, Point2d start, Point2d end) {
  if (!arc || !line) return kCurveInvalidArgument;
  if (IsEqualPoint2d(start, end)) return kCurveInvalidArgument;
  const Vector2d t{line->direction.x, line->direction.y};
  const Vector2d n = PerpendicularVector2d(t);
  const Vector2d w = end - start;
  const double across = DotVector2d(w, n);
  if (std::fabs(across) < GetDistanceTolerance()) return kCurveNoSolution;
  // The centre lies on the normal at start, as far from start as from end.
  const double s = DotVector2d(w, w) / (2.0 * across);
  CreateArc2dFromCenter(arc, start + s * n, start, end);
  // A counter-clockwise circle about start + s n runs along s t at start.
  SetDirectionArc2d(arc, s > 0.0 ? 1 : 0);
  return kCurveOk;
}

// The arc ends at endTarget; endPoint serves just to pick the centre. centers[0] is taken unless
// it lies to the right of the direction from start to endPoint. The arc runs counter-clockwise
// about either centre.
int CreateArc2dFromStartTangent(Arc2d* arc, Point2d start, double r, Point2d endTarget, Point2d endPoint) {
  if (!arc) return kCurveInvalidArgument;
  Point2d centers[2];
  const int err = ComputeCircleCenters2d(start, endTarget, r, endTarget, centers, nullptr);
  if (err != kCurveOk) return err;
  const Vector2d way = endPoint - start;
  const int left = CrossVector2d(way, centers[0] - start) >= 0.0 ? 0 : 1;
  return CreateArc2dFromCenter(arc, centers[left], start, endTarget);
}

int CreateArc2dFromTangents(Arc2d* arc, Point2d start, Point2d end, double r, Point2d pointer) {
  if (!arc) return kCurveInvalidArgument;
  Point2d centers[2];
  const int err = ComputeCircleCenters2d(start, end, r, pointer, centers, nullptr);
  // A radius too small to span the two points is reported here as an invalid argument, unlike in
  // ComputeCircleCenters2d itself.
  if (err == kCurveNoSolution) return kCurveInvalidArgument;
  if (err != kCurveOk) return err;
  // centers[0] lies left of the chord; an arc bulging left has its centre on
  // the right and runs clockwise from start to end.
  const bool pointerLeft = CrossVector2d(end - start, pointer - start) >= 0.0;
  // The sweep is built counter-clockwise and then complemented for a pointer on the left. Start
  // (0, 0), end (6, 0), radius 5 and pointer (3, 2) take centre (3, -4); the sweep of about 286
  // degrees becomes 74, the short arc on the pointer's side.
  CreateArc2dFromCenter(arc, centers[pointerLeft ? 1 : 0], start, end);
  const int sense = pointerLeft ? 0 : 1;
  SetDirectionArc2d(arc, sense);
  return kCurveOk;
}

bool IsValidArc2d(const Arc2d* arc) {
  return arc && arc->majorRadius >= GetDistanceTolerance() && arc->minorRadius >= GetDistanceTolerance() &&
         arc->sweepAngle > 0.0 && arc->sweepAngle <= kTwoPi + GetZeroTolerance();
}

Point2d GetCenterArc2d(const Arc2d* arc) { return arc->center; }

void GetArc2dEndPoints(const Arc2d* arc, Point2d* start, Point2d* end) {
  if (start) EvaluateArc2d(arc, 0.0, start);
  if (end) EvaluateArc2d(arc, 1.0, end);
}

double GetSweepAngleArc2d(const Arc2d* arc) { return arc->sweepAngle; }

int SetSweepAngleArc2d(Arc2d* arc, double sweep) {
  if (!arc || sweep <= 0.0 || sweep > kTwoPi + GetZeroTolerance()) return kCurveInvalidArgument;
  // A sweep slightly over a full turn is accepted but stored as exactly kTwoPi, which
  // SetDirectionArc2d recognises as a full turn.
  arc->sweepAngle = std::min(sweep, kTwoPi);
  return kCurveOk;
}

int GetDirectionArc2d(const Arc2d* arc) { return arc->sense ? 1 : 0; }

// Keeps the start and end points and switches to the other part of the ellipse between them.
// ReverseArc2d, by contrast, keeps the part and swaps the ends.
void SetDirectionArc2d(Arc2d* arc, int sense) {
  const std::uint8_t wanted = sense ? 1 : 0;
  if (arc->sense == wanted) return;
  arc->sense = wanted;
  // A full turn keeps its sweep, since its complement would be zero and break the rule that sweeps
  // are positive.
  if (arc->sweepAngle < kTwoPi) arc->sweepAngle = kTwoPi - arc->sweepAngle;
}

void ReverseArc2d(Arc2d* arc) {
  // The end angle depends on the current sense, so it must be read before the flip below. A
  // counter-clockwise arc from 0 over pi/2 then starts at pi/2 and runs clockwise back to 0.
  arc->startAngle = GetArc2dAngleAtRatio(arc, 1.0);
  arc->sense = arc->sense ? 0 : 1;
}

// The angles stay as they are, so the end points move with the new radius.
int SetMajorRadiusArc2d(Arc2d* arc, double radius) {
  if (!arc || radius < GetDistanceTolerance()) return kCurveDegenerate;
  arc->majorRadius = radius;
  return kCurveOk;
}

int SetMinorRadiusArc2d(Arc2d* arc, double radius) {
  if (!arc || radius < GetDistanceTolerance()) return kCurveDegenerate;
  arc->minorRadius = radius;
  return kCurveOk;
}

// The angle is not normalized: start 0, sweep pi/2, clockwise, at ratio 0.5 gives -pi/4. Ratios
// outside 0 to 1 continue past the ends.
double GetArc2dAngleAtRatio(const Arc2d* arc, double ratio) {
  return arc->startAngle + (arc->sense ? 1.0 : -1.0) * ratio * arc->sweepAngle;
}

void EvaluateArc2d(const Arc2d* arc, double ratio, Point2d* point) {
  *point = EvaluateConic2d(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius,
                           GetArc2dAngleAtRatio(arc, ratio));
}

// Here the ratio is a share of the arc's length, whereas EvaluateArc2d takes a share of its angle.
// The two agree on a circle, hence the shortcut.
void GetPointOnArc2dAtRatio(const Arc2d* arc, double ratio, Point2d* point) {
  if (EqualRadii(arc->majorRadius, arc->minorRadius)) {
    EvaluateArc2d(arc, ratio, point);
    return;
  }
  // Newton on the length from the start: its derivative is the speed.
  const double wanted = ratio * GetLengthArc2d(arc);
  const double sign = arc->sense ? 1.0 : -1.0;
  // The same share of the angle is the first guess. Length grows steadily with s, so there is a
  // single solution for a ratio from 0 to 1, and the clamp keeps an overshooting step on the arc.
  // If 50 steps do not reach the tolerance, the last s is used.
  double s = ratio * arc->sweepAngle;
  for (int step = 0; step < 50; ++step) {
    const double error = LengthOver(arc, s) - wanted;
    if (std::fabs(error) < GetZeroTolerance() * (1.0 + wanted)) break;
    s -= error / Speed(arc->majorRadius, arc->minorRadius, arc->startAngle + sign * s);
    s = std::clamp(s, 0.0, arc->sweepAngle);
  }
  *point = EvaluateConic2d(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius,
                           arc->startAngle + sign * s);
}

double GetLengthArc2d(const Arc2d* arc) { return LengthOver(arc, arc->sweepAngle); }

// Index 3 is the middle by angle, which on an elliptical arc need not be the middle by length. An
// unknown index leaves *point untouched.
int GetKeyPointArc2d(const Arc2d* arc, int index, Point2d* point) {
  switch (index) {
    case 0: *point = arc->center; return kCurveOk;
    case 1: EvaluateArc2d(arc, 0.0, point); return kCurveOk;
    case 2: EvaluateArc2d(arc, 1.0, point); return kCurveOk;
    case 3: EvaluateArc2d(arc, 0.5, point); return kCurveOk;
    default: return kCurveOutOfRange;
  }
}

void GetCenterRadiusArc2d(const Arc2d* arc, Point2d* center, double* radius, double* startAngle,
                          double* endAngle) {
  Point2d start{}, end{};
  GetArc2dEndPoints(arc, &start, &end);
  if (center) *center = arc->center;
  if (radius) *radius = arc->majorRadius;
  // Measured from the evaluated point, so the angle is relative to the world x axis and includes
  // the rotation of majorAxis, which startAngle in the record does not. On an elliptical arc it is
  // the polar direction, not the curve parameter.
  if (startAngle) *startAngle = NormalizeAngle(std::atan2(start.y - arc->center.y, start.x - arc->center.x));
  if (endAngle) *endAngle = NormalizeAngle(std::atan2(end.y - arc->center.y, end.x - arc->center.x));
}

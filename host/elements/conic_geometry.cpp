// Checks, transforms, end moves and file form of the ellipse and arc records
// that the curved elements keep.
#include "host/elements/conic_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/ellipse2d.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Shared checks and arithmetic behind the curved elements' setters, loaders and end moves. Start
// angles are brought into [0, 2 pi), sweeps are positive and at most a full turn, and sense says
// which way they run. SlideArcEnd keeps the conic and changes only the arc's angles, while
// MoveArcEnd keeps the other end and carries the whole arc along by a similarity matrix. A
// function that fails leaves its geometry output unwritten.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool IsUnitDirection(UnitVector2d direction) {
  return std::isfinite(direction.x) && std::isfinite(direction.y) &&
         std::fabs(std::hypot(direction.x, direction.y) - 1.0) <= GetZeroTolerance();
}

// Taken from the linear part only, as translation changes neither size nor handedness. Negative
// means that the matrix mirrors.
double Determinant(const Matrix2d& matrix) { return matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0]; }

// The sweep from the angle from to the angle to in the direction of sense;
// a sweep too short to see is a full turn, as for an arc made from a centre.
double SweepBetween(double from, double to, std::uint8_t sense, double radius) {
  // From 0 to pi/2 this gives pi/2 counterclockwise, but 3 pi/2 clockwise.
  const double sweep = NormalizeAngle2d(sense ? to - from : from - to);
  // Compared as a length, and at both ends of the range, since rounding can put two equal angles
  // just above 0 or just below 2 pi apart.
  return sweep * radius < GetDistanceTolerance() || (kTwoPi - sweep) * radius < GetDistanceTolerance() ? kTwoPi : sweep;
}

}  // namespace

HRESULT GivePoint2d(Point2d point, double* x, double* y) {
  // Both pointers are tested before either is written, so the caller never gets half a point.
  if (x == nullptr || y == nullptr) return E_POINTER;
  *x = point.x;
  *y = point.y;
  return S_OK;
}

HRESULT GiveValue(double value, double* out) {
  if (out == nullptr) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT TakePoint2d(double x, double y, Point2d* out) {
  if (!IsFinitePoint2d({x, y})) return E_INVALIDARG;
  *out = {x, y};
  return S_OK;
}

HRESULT TakeRadius(double radius, double* out) {
  if (!IsValidRadius(radius)) return E_INVALIDARG;
  *out = radius;
  return S_OK;
}

HRESULT TakeStartAngle(double angle, double* out) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  *out = NormalizeAngle2d(angle);
  return S_OK;
}

// The check admits a rounding error above 2 pi; the cap then makes it exactly kTwoPi.
HRESULT TakeSweep(double sweep, double* out) {
  if (!IsValidSweep(sweep)) return E_INVALIDARG;
  *out = std::min(sweep, kTwoPi);
  return S_OK;
}

HRESULT TakeOrientation(double angle, UnitVector2d* out) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  *out = CreateUnitVector2dFromAngle(angle);
  return S_OK;
}

bool IsFinitePoint2d(Point2d point) { return std::isfinite(point.x) && std::isfinite(point.y); }

bool IsValidRadius(double radius) { return std::isfinite(radius) && radius > GetDistanceTolerance(); }

bool IsValidSweep(double sweep) {
  return std::isfinite(sweep) && sweep > GetDistanceTolerance() && sweep <= kTwoPi + GetZeroTolerance();
}

double NormalizeAngle2d(double angle) {
  // fmod keeps the sign of the angle: -pi/2 stays -pi/2 and needs the added turn to become 3 pi/2.
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0) angle += kTwoPi;
  return angle >= kTwoPi ? 0.0 : angle;  // -tiny + 2 pi rounds to 2 pi
}

// The result lies between -pi and pi, not in the range of NormalizeAngle2d.
double AxisAngle(UnitVector2d axis) { return std::atan2(axis.y, axis.x); }

Arc2d NormalizeArcAngles(Arc2d arc) {
  arc.startAngle = NormalizeAngle2d(arc.startAngle);
  // Capped, not normalized: normalizing would turn a full sweep of 2 pi into 0.
  arc.sweepAngle = std::min(arc.sweepAngle, kTwoPi);
  return arc;
}

// majorRadius need not be the larger one, so code that needs the longer radius must compare the
// two.
bool IsValidEllipseRecord(const Ellipse2d& ellipse) {
  return IsFinitePoint2d(ellipse.center) && IsUnitDirection(ellipse.majorAxis) && IsValidRadius(ellipse.majorRadius) &&
         IsValidRadius(ellipse.minorRadius) && ellipse.sense <= 1;
}

bool IsValidArcRecord(const Arc2d& arc) {
  return IsFinitePoint2d(arc.center) && IsUnitDirection(arc.majorAxis) && IsValidRadius(arc.majorRadius) &&
         IsValidRadius(arc.minorRadius) && std::isfinite(arc.startAngle) && IsValidSweep(arc.sweepAngle) &&
         arc.sense <= 1;
}

Ellipse2d TransformEllipseRecord(const Matrix2d& matrix, const Ellipse2d& ellipse) {
  const double determinant = Determinant(matrix);
  // The square root of the area factor is the length factor of a similarity: scaling by 3 has
  // determinant 9 and gives 3.
  const double scale = std::sqrt(std::fabs(determinant));
  Ellipse2d out = ellipse;
  out.center = TransformPoint2d(matrix, ellipse.center);
  out.majorAxis = TransformUnitVector2d(matrix, ellipse.majorAxis);
  out.majorRadius *= scale;
  out.minorRadius *= scale;
  // A mirror maps the minor axis a quarter turn clockwise of the major one:
  // the point at angle t lands where the new record has angle -t.
  if (determinant < 0.0) out.sense = ellipse.sense ? 0 : 1;
  return out;
}

Arc2d TransformArcRecord(const Matrix2d& matrix, const Arc2d& arc) {
  const Ellipse2d carried =
      TransformEllipseRecord(matrix, Ellipse2d{arc.center, arc.majorAxis, arc.majorRadius, arc.minorRadius, arc.sense});
  Arc2d out = arc;
  out.center = carried.center;
  out.majorAxis = carried.majorAxis;
  out.majorRadius = carried.majorRadius;
  out.minorRadius = carried.minorRadius;
  out.sense = carried.sense;
  // The sweep stays positive, as the flipped sense already reverses it. A counterclockwise arc
  // from pi/6 over pi/2 becomes a clockwise one from 11 pi/6 to 4 pi/3.
  if (Determinant(matrix) < 0.0) out.startAngle = NormalizeAngle2d(-arc.startAngle);
  return out;
}

// Builds the turn and uniform scale that keep fixed in place and carry from to to. With fixed (0,
// 0), from (1, 0) and to (0, 2), zx is 0 and zy is 2: a quarter turn at double size. The
// determinant is zx² + zy², so the matrix never mirrors.
bool MakeSimilarityMatrix2d(Point2d fixed, Point2d from, Point2d to, Matrix2d* matrix) {
  const Vector2d f = from - fixed;
  const Vector2d t = to - fixed;
  const double length2 = DotVector2d(f, f);
  // Must come before the divisions by length2. A target on the fixed point would shrink everything
  // to that point.
  if (IsEqualPoint2d(from, fixed) || IsEqualPoint2d(to, fixed)) return false;
  // t = z f for the complex number z = t / f.
  const double zx = DotVector2d(f, t) / length2;
  const double zy = CrossVector2d(f, t) / length2;
  *matrix =
      Matrix2d{{{zx, -zy, fixed.x - (zx * fixed.x - zy * fixed.y)}, {zy, zx, fixed.y - (zy * fixed.x + zx * fixed.y)}}};
  return true;
}

// Gives the conic's parameter, not the polar angle, and the point need not lie on the curve. For a
// = 2, b = 1 and a point along (1, 1), atan2(2, 1) is about 1.107, where (2 cos t, sin t) is about
// (0.894, 0.894).
bool ConicAngleTowards(Point2d center, UnitVector2d axis, double a, double b, Point2d point, double* angle) {
  if (IsEqualPoint2d(point, center)) return false;
  const Vector2d d = point - center;
  const double along = DotVector2d(d, ConvertUnitVector2dToVector2d(axis));
  const double across = CrossVector2d(ConvertUnitVector2dToVector2d(axis), d);
  // (a cos t, b sin t) parallel to (along, across).
  *angle = NormalizeAngle2d(std::atan2(a * across, b * along));
  return true;
}

bool SlideArcEnd(Arc2d* arc, bool start, Point2d to) {
  double angle = 0.0;
  if (!IsFinitePoint2d(to)) return false;
  if (!ConicAngleTowards(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius, to, &angle)) return false;
  // The larger radius bounds the arc's length from above, so a sweep counts as too short only if
  // it is so anywhere on the conic.
  const double radius = std::max(arc->majorRadius, arc->minorRadius);
  if (start) {
    // The sweep has to be worked out before startAngle is overwritten, because the end angle is
    // read from the old arc. Sliding the start of a counterclockwise arc from 0 to pi/4, with its
    // end at pi/2, leaves a sweep of pi/4.
    arc->sweepAngle = SweepBetween(angle, GetArc2dAngleAtRatio(arc, 1.0), arc->sense, radius);
    arc->startAngle = angle;
  } else {
    arc->sweepAngle = SweepBetween(arc->startAngle, angle, arc->sense, radius);
  }
  return true;
}

bool MoveArcEnd(Arc2d* arc, bool start, Point2d to) {
  if (arc->sweepAngle >= kTwoPi) return false;  // both ends on one point: no other end to turn about
  Point2d first{};
  Point2d last{};
  GetArc2dEndPoints(arc, &first, &last);
  Matrix2d similarity{};
  // The end that is not moved is the fixed point. Dragging one end onto the other fails here.
  if (!MakeSimilarityMatrix2d(start ? last : first, start ? first : last, to, &similarity)) return false;
  const Arc2d moved = TransformArcRecord(similarity, *arc);
  // A short chord can scale the radii down to the tolerance; the result is tested before the
  // caller's arc is replaced.
  if (!IsValidArcRecord(moved)) return false;
  *arc = moved;
  return true;
}

nlohmann::json SenseToJson(std::uint8_t sense) { return sense ? "counterclockwise" : "clockwise"; }

// A missing value, a value that is not a string and an unknown name all end in the same error; the
// match is case-sensitive.
bool SenseFromValue(const nlohmann::json* value, std::uint8_t* sense, std::string* error) {
  // Looked at in place: comparing with a JSON value would make one of each name.
  const std::string* name = value != nullptr ? value->get_ptr<const std::string*>() : nullptr;
  if (name != nullptr && *name == "counterclockwise") {
    *sense = 1;
    return true;
  }
  if (name != nullptr && *name == "clockwise") {
    *sense = 0;
    return true;
  }
  *error = "'sense' must be \"counterclockwise\" or \"clockwise\"";
  return false;
}

bool CheckedRadius(const char* key, double radius, std::string* error) {
  if (IsValidRadius(radius)) return true;
  *error = std::string("'") + key + "' must be above the distance tolerance";
  return false;
}

// Only tests: a sweep slightly above 2 pi passes uncapped, and NormalizeArcAngles can cap it.
bool CheckedSweep(const char* key, double sweep, std::string* error) {
  if (IsValidSweep(sweep)) return true;
  *error = std::string("'") + key + "' must be an angle above 0 and at most 2 pi radians";
  return false;
}

}  // namespace host

// Value functions of points and vectors that are too large to be inline.
#include "host/vecmath/points_vectors.h"

#include <cmath>
#include <numbers>

#include "host/vecmath/tolerance.h"

// Normalises vectors, measures the angles between them and compares points, testing for near-zero
// lengths before dividing by them. A vector that short gives a zero direction, so a caller that
// passes no err may hold a unit vector whose length is 0.
UnitVector2d CreateUnitVector2d(Vector2d v, int* err) {
  const double length = GetLengthVector2d(v);
  const bool zero = length < GetZeroTolerance();
  if (err) *err = zero ? 1 : 0;
  if (zero) return {0.0, 0.0};
  return {v.x / length, v.y / length};
}

UnitVector2d CreateUnitVector2dFromAngle(double angle) { return {std::cos(angle), std::sin(angle)}; }

bool IsParallelVector2d(Vector2d a, Vector2d b) {
  const double la = GetLengthVector2d(a);
  const double lb = GetLengthVector2d(b);
  if (la < GetZeroTolerance() || lb < GetZeroTolerance()) return true;
  // Dividing by both lengths leaves the sine, whatever the vectors' size: (1000, 0) and (1000,
  // 0.0005) give 0.5 / 1e6 = 5e-7, which is below 1e-6 and so parallel.
  return std::fabs(CrossVector2d(a, b)) / (la * lb) < GetDistanceTolerance();
}

double GetAngleBetweenVectors2d(Vector2d a, Vector2d b) {
  if (GetLengthVector2d(a) < GetZeroTolerance() || GetLengthVector2d(b) < GetZeroTolerance()) return 0.0;
  // Cross and dot product both carry the factor |a||b|, which cancels in atan2, so neither vector
  // needs normalising.
  return std::atan2(CrossVector2d(a, b), DotVector2d(a, b));
}

void GetTurnAngle2d(Vector2d incoming, Vector2d outgoing, double* angle) {
  double degrees = 180.0 + GetAngleBetweenVectors2d(incoming, outgoing) * (180.0 / std::numbers::pi);
  // A path that doubles back has an angle of +pi and reaches 360 here; it wraps to 0 to stay below
  // 360.
  if (degrees >= 360.0) degrees -= 360.0;
  if (angle) *angle = degrees;
}

bool IsEqualPoint2d(Point2d a, Point2d b) { return GetDistancePoint2d(a, b) < GetDistanceTolerance(); }

Point3d SetPoint3dFromPoint2d(Point2d p, double z) { return {p.x, p.y, z}; }

double GetDistancePoint3d(Point3d a, Point3d b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }
Vector3d CreateVector3d(double x, double y, double z) { return {x, y, z}; }

UnitVector3d CreateUnitVector3d(Vector3d v, int* err) {
  const double length = std::hypot(v.x, v.y, v.z);
  const bool zero = length < GetZeroTolerance();
  if (err) *err = zero ? 1 : 0;
  if (zero) return {0.0, 0.0, 0.0};
  return {v.x / length, v.y / length, v.z / length};
}

Vector3d ConvertUnitVector3dToVector3d(UnitVector3d u) { return {u.x, u.y, u.z}; }

Vector3d CrossVector3d(Vector3d a, Vector3d b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

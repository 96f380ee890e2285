// Points and vectors in 2D and 3D with their value functions. Plain records
// so that they can sit inside curve records and be copied byte for byte;
// the small functions are inline because the curve searches call them in
// their innermost loops.
#pragma once

#include <cmath>

struct Point2d {
  double x;
  double y;
};
struct Vector2d {
  double x;
  double y;
};
// A vector of length one; kept apart from Vector2d so that a direction
// cannot be passed where a displacement is meant.
struct UnitVector2d {
  double x;
  double y;
};
struct Point3d {
  double x;
  double y;
  double z;
};
struct Vector3d {
  double x;
  double y;
  double z;
};
struct UnitVector3d {
  double x;
  double y;
  double z;
};

inline Vector2d operator-(Point2d a, Point2d b) { return {a.x - b.x, a.y - b.y}; }
inline Point2d operator+(Point2d p, Vector2d v) { return {p.x + v.x, p.y + v.y}; }
inline Point2d operator-(Point2d p, Vector2d v) { return {p.x - v.x, p.y - v.y}; }
inline Vector2d operator+(Vector2d a, Vector2d b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2d operator-(Vector2d a, Vector2d b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2d operator*(double s, Vector2d v) { return {s * v.x, s * v.y}; }
inline Vector2d operator*(double s, UnitVector2d u) { return {s * u.x, s * u.y}; }

inline Point2d CreatePoint2d(double x, double y) { return {x, y}; }
inline Vector2d CreateVector2d(double x, double y) { return {x, y}; }
inline Vector2d CreateVector2dFromPoints(Point2d from, Point2d to) { return to - from; }
// Zero when the vector is shorter than the zero tolerance; *err (may be
// null) is then 1, else 0.
UnitVector2d CreateUnitVector2d(Vector2d v, int* err = nullptr);
// The unit vector at an angle (radians) from +x.
UnitVector2d CreateUnitVector2dFromAngle(double angle);
inline Vector2d ConvertUnitVector2dToVector2d(UnitVector2d u) { return {u.x, u.y}; }
// A plain square root: hypot's extra range is never needed for lengths in
// millimetres, and it is several times slower in the curve searches.
inline double GetLengthVector2d(Vector2d v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline double DotVector2d(Vector2d a, Vector2d b) { return a.x * b.x + a.y * b.y; }
// z of the 3D cross product: positive when b lies counter-clockwise of a.
inline double CrossVector2d(Vector2d a, Vector2d b) { return a.x * b.y - a.y * b.x; }
// The vector turned a quarter turn counter-clockwise.
inline Vector2d PerpendicularVector2d(Vector2d v) { return {-v.y, v.x}; }
// Parallel or anti-parallel: the sine of the angle between them is below the
// distance tolerance (used for angles as well). A zero vector is parallel to
// everything.
bool IsParallelVector2d(Vector2d a, Vector2d b);
// Signed angle from a to b in (-pi, pi]; 0 when either is zero.
double GetAngleBetweenVectors2d(Vector2d a, Vector2d b);
// The angle a path turns at a junction, in degrees from 0 up to 360: 180 is
// straight on, above 180 a left (counter-clockwise) turn, below a right one.
void GetTurnAngle2d(Vector2d incoming, Vector2d outgoing, double* angle);

inline double GetDistancePoint2d(Point2d a, Point2d b) { return GetLengthVector2d(b - a); }
// Within the distance tolerance.
bool IsEqualPoint2d(Point2d a, Point2d b);
// a + ratio (b - a); ratio 0 gives a exactly and 1 gives b exactly.
// The two-sided form is exact at both ends, unlike a + t (b - a).
inline Point2d InterpolatePoint2d(Point2d a, Point2d b, double ratio) {
  return {(1.0 - ratio) * a.x + ratio * b.x, (1.0 - ratio) * a.y + ratio * b.y};
}

Point3d SetPoint3dFromPoint2d(Point2d p, double z = 0.0);
double GetDistancePoint3d(Point3d a, Point3d b);
Vector3d CreateVector3d(double x, double y, double z);
UnitVector3d CreateUnitVector3d(Vector3d v, int* err = nullptr);
Vector3d ConvertUnitVector3dToVector3d(UnitVector3d u);
Vector3d CrossVector3d(Vector3d a, Vector3d b);

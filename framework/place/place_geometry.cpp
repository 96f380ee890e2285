// The placement commands' plane tests.
#include "framework/place/place_geometry.h"

#include <cmath>

namespace {

// Compares a distance with a limit and describes the turn at a path's middle point from the cross
// and dot products of its two unit directions.
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

int ArePointsWithinDistance2d(double x1, double y1, double x2, double y2, double distance) {
  return std::hypot(x2 - x1, y2 - y1) < distance ? 1 : 0;
}

HRESULT ComputeTurn2d(Point2d a, Point2d b, Point2d c, int* back, int* sameSide, double* angle, int* leftward) {
  int error = 0;
  const UnitVector2d u = CreateUnitVector2d(b - a, &error);
  if (error != 0) return E_INVALIDARG;
  const UnitVector2d v = CreateUnitVector2d(c - b, &error);
  if (error != 0) return E_INVALIDARG;
  const double cross = u.x * v.y - u.y * v.x;
  const double dot = u.x * v.x + u.y * v.y;
  const bool towardsMinusX = u.x < 0.0;
  if (back != nullptr) *back = dot < 0.0 ? 1 : 0;
  if (leftward != nullptr) *leftward = towardsMinusX ? 1 : 0;
  if (sameSide != nullptr) *sameSide = towardsMinusX == (cross < 0.0) ? 1 : 0;
  if (angle != nullptr) {
    // For a (0,0), b (-1,0), c (-1,1) the cross product is -1 and the dot product 0: atan2 gives
    // -90, the leftward shift 90. With u (1,0) and v (0,-1) it is also -90, which becomes 270.
    double degrees = std::atan2(cross, dot) * kDegreesPerRadian;
    if (towardsMinusX) degrees += 180.0;
    if (degrees < 0.0) degrees += 360.0;
    *angle = degrees;
  }
  return S_OK;
}

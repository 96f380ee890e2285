// The clicked points of a B-spline and the curve through them, from the
// curve library's interpolation.
#include "placement/geometry/bspline_points.h"

#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_errors.h"

bool BsplinePointList::Place(Point2d point) {
  moving_ = point;
  if (placed_ > 0 && IsEqualPoint2d(point, points_.back())) return false;
  points_.push_back(point);
  ++placed_;
  return true;
}

void BsplinePointList::Follow(Point2d point) { moving_ = point; }

void BsplinePointList::Clear() {
  points_.clear();
  placed_ = 0;
  moving_ = {};
}

// An order above 3 needs one point fewer than the order: the pointer's
// last position was clicked as well.
bool BsplinePointList::CanFinish(int order) const {
  return (order > 3 && placed_ >= order - 1) || placed_ >= order;
}

std::vector<Point2d> BsplinePointList::InUse(bool withMoving) const {
  std::vector<Point2d> points = points_;
  if (withMoving && placed_ > 0 && !IsEqualPoint2d(moving_, points_.back())) points.push_back(moving_);
  return points;
}

UnitVector2d LeavingDirection(UnitVector2d direction, Point2d start, Point2d next) {
  if (DotVector2d(ConvertUnitVector2dToVector2d(direction), next - start) >= 0.0) return direction;
  return {-direction.x, -direction.y};
}

HRESULT BuildPlacedBspline(const std::vector<Point2d>& points, int closed, const UnitVector2d* startTangent,
                           BspCurve2d* curve) {
  std::vector<Point2d> through = points;
  if (closed && through.size() > 2) through.push_back(through.front());
  const int count = static_cast<int>(through.size());
  if (count < 2) return E_FAIL;
  BspCurve2d built{};
  if (startTangent != nullptr) {
    if (CreateBspCurve2dFromPointsWithStartTangent(&built, through.data(), count, kPlacedBsplineOrder, *startTangent) !=
        kCurveOk) {
      return E_FAIL;
    }
    *curve = built;
    return S_OK;
  }
  // Two points give a straight curve; from three on it is cubic.
  const int order = count >= 3 ? kPlacedBsplineOrder : 2;
  if (CreateBspCurve2dFromPoints(&built, through.data(), count, order) != kCurveOk) return E_FAIL;
  *curve = built;
  return S_OK;
}

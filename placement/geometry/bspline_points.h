// The points a B-spline is placed through: the clicked ones and the one the
// pointer moves, and the curve they give, open or closed. Kept apart from
// the command so the rules of the list and the curve can be checked alone.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// The order of every placed curve: cubic, smooth at each clicked point.
inline constexpr int kPlacedBsplineOrder = 4;

class BsplinePointList {
 public:
  // A clicked point; false when it repeats the point clicked before it,
  // which is then not placed again.
  bool Place(Point2d point);
  // The point after the last clicked one follows the pointer.
  void Follow(Point2d point);
  void Clear();

  int placedCount() const { return placed_; }
  const Point2d& placed(int index) const { return points_[static_cast<std::size_t>(index)]; }
  Point2d moving() const { return moving_; }
  // Enough clicked points for a curve of the order that the right button
  // can finish.
  bool CanFinish(int order) const;
  // The points the curve runs through: the clicked ones, then the moving
  // one unless the curve is finished or it lies on the last clicked point.
  std::vector<Point2d> InUse(bool withMoving) const;

 private:
  std::vector<Point2d> points_;
  int placed_ = 0;
  Point2d moving_{};
};

// The curve through the points: order 4 through three or more, a straight
// order 2 through two; a closed curve of more than two points returns to
// its first. With a start tangent (may be null) the curve leaves its first
// point along it. E_FAIL for fewer than two points or a curve the library
// refuses. *curve receives new data; the caller frees it with
// FreeBspCurve2dData.
HRESULT BuildPlacedBspline(const std::vector<Point2d>& points, int closed, const UnitVector2d* startTangent,
                           BspCurve2d* curve);
// The way a curve leaves start along a continuation of direction (either
// sense): the sense that heads towards the next point.
UnitVector2d LeavingDirection(UnitVector2d direction, Point2d start, Point2d next);

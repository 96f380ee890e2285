// The pick points of a selection of two: the first crossing, or alternate
// projections from one curve's start that settle on the nearest points.
#include "transform/geometry/corner_pick_points.h"

#include <vector>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/typed_curve.h"

namespace {

constexpr int kNearestRounds = 20;

Point2d NearestOn(const TypedCurve2d& curve, Point2d point) {
  Point2d nearest = point;
  double param = 0.0;
  GetNearestPointOnTypedCurve2d(&curve, point, &nearest, &param);
  return nearest;
}

}  // namespace

void CornerPickPoints(const TypedCurve2d& first, const TypedCurve2d& second, Point2d* onFirst, Point2d* onSecond) {
  std::vector<CurveIntersection2d> hits;
  int overlap = 0;
  if (FindCurveIntersections2d(&first, &second, &hits, &overlap) == 0 && !hits.empty()) {
    *onFirst = *onSecond = hits.front().point;
    return;
  }
  Point2d start{};
  Point2d end{};
  GetTypedCurve2dEndPoints(&first, &start, &end);
  Point2d a = start;
  Point2d b = NearestOn(second, a);
  for (int round = 0; round < kNearestRounds; ++round) {
    a = NearestOn(first, b);
    b = NearestOn(second, a);
  }
  *onFirst = a;
  *onSecond = b;
}


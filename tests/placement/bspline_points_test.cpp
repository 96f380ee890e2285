// The B-spline command's point list and the curve through it: repeated
// clicks, the moving point, when the right button may finish, and the open
// and closed curves through the points.
#include <gtest/gtest.h>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "placement/geometry/bspline_points.h"

namespace {

// Exercises the point list first and then the curves built from such points, without running the
// command. The list keeps clicked points and one moving point apart, and the caller chooses
// whether the moving one is included. The curve tests take plain point vectors, measure how far
// the result passes from each point, and release the curve's data afterwards because the curve
// owns allocated poles.
TEST(BsplinePointList, RepeatedClickIsPlacedOnce) {
  BsplinePointList list;
  EXPECT_TRUE(list.Place({0, 0}));
  EXPECT_FALSE(list.Place({0, 0}));
  EXPECT_TRUE(list.Place({5, 0}));
  EXPECT_TRUE(list.Place({0, 0})) << "only the point just before counts";
  EXPECT_EQ(list.placedCount(), 3);
}

TEST(BsplinePointList, MovingPointFollowsTheClickedOnes) {
  BsplinePointList list;
  EXPECT_TRUE(list.InUse(true).empty()) << "before the first click the pointer is no point of the curve";
  list.Place({0, 0});
  // Straight after a click the moving point coincides with it and is left out, so the curve never
  // gets the same point twice in a row.
  EXPECT_EQ(list.InUse(true).size(), 1u) << "the moving point starts on the click";
  list.Follow({3, 4});
  EXPECT_EQ(list.InUse(true).size(), 2u);
  EXPECT_EQ(list.InUse(false).size(), 1u) << "a finished curve ends at its last click";
}

TEST(BsplinePointList, RightButtonFinishesFromOrderMinusOne) {
  struct Case {
    int order;
    int placed;
    bool finishes;
  };
  // Order 4 can finish with three placed points, order 3 also needs three, and order 2 needs two.
  const Case cases[] = {{4, 2, false}, {4, 3, true}, {3, 2, false}, {3, 3, true}, {2, 1, false}, {2, 2, true}};
  for (const Case& c : cases) {
    BsplinePointList list;
    for (int i = 0; i < c.placed; ++i) list.Place({static_cast<double>(i), 0});
    EXPECT_EQ(list.CanFinish(c.order), c.finishes) << "order " << c.order << ", " << c.placed << " points";
  }
}

// Projects the point to get a curve parameter, evaluates the curve there and returns the remaining
// distance, so zero means that the curve passes through the point.
double DistanceToCurve(const BspCurve2d& curve, Point2d point) {
  double t = 0.0;
  EXPECT_EQ(ProjectPointOnBspCurve2d(&curve, point, &t), 0);
  Point2d on{};
  EvaluateBspCurve2d(&curve, t, &on);
  return GetDistancePoint2d(on, point);
}

TEST(BsplineThroughPoints, OpenCurvePassesThroughEveryPoint) {
  const std::vector<Point2d> points{{0, 0}, {10, 5}, {20, -3}, {30, 8}, {40, 0}};
  BspCurve2d curve{};
  ASSERT_EQ(BuildPlacedBspline(points, 0, nullptr, &curve), S_OK);
  EXPECT_EQ(curve.order, kPlacedBsplineOrder);
  // The end poles coincide with the first and last points; the inner poles generally do not, so
  // those points are checked by projection.
  EXPECT_EQ(curve.poles[0].x, 0.0);
  EXPECT_NEAR(curve.poles[curve.poleCount - 1].x, 40.0, 1e-12);
  for (const Point2d& p : points) EXPECT_LT(DistanceToCurve(curve, p), 1e-9);
  FreeBspCurve2dData(&curve);
}

TEST(BsplineThroughPoints, ClosedCurveReturnsToItsFirstPoint) {
  const std::vector<Point2d> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  BspCurve2d curve{};
  ASSERT_EQ(BuildPlacedBspline(points, 1, nullptr, &curve), S_OK);
  // Closing adds the way back to the first point, so the last pole is at (0, 0) and not at the
  // last given point (0, 10).
  const Point2d last = curve.poles[curve.poleCount - 1];
  EXPECT_NEAR(last.x, 0.0, 1e-12);
  EXPECT_NEAR(last.y, 0.0, 1e-12);
  for (const Point2d& p : points) EXPECT_LT(DistanceToCurve(curve, p), 1e-9);
  FreeBspCurve2dData(&curve);
}

TEST(BsplineThroughPoints, TwoPointsGiveAStraightCurveAndOneNone) {
  BspCurve2d curve{};
  // The closed flag is set but has no effect with two points: the result is a straight piece of
  // order 2 with two poles.
  ASSERT_EQ(BuildPlacedBspline({{0, 0}, {4, 4}}, 1, nullptr, &curve), S_OK) << "two points are not closed";
  EXPECT_EQ(curve.order, 2);
  EXPECT_EQ(curve.poleCount, 2);
  FreeBspCurve2dData(&curve);
  EXPECT_EQ(BuildPlacedBspline({{0, 0}}, 0, nullptr, &curve), E_FAIL);
}

// Leaving an element, the curve starts along the continuation, heading
// towards the next point whichever sense the continuation was given in.
TEST(BsplineThroughPoints, StartTangentTakesTheSenseOfTheNextPoint) {
  // (-1, 0) points away from (10, 3), their dot product being -10, so the direction is reversed to
  // (1, 0).
  const UnitVector2d leaving = LeavingDirection({-1, 0}, {0, 0}, {10, 3});
  EXPECT_EQ(leaving.x, 1.0);
  BspCurve2d curve{};
  ASSERT_EQ(BuildPlacedBspline({{0, 0}, {10, 3}, {20, 0}}, 0, &leaving, &curve), S_OK);
  // The curve starts in the direction from its first pole to its second; with the first at the
  // origin, a tangent along x keeps the second at y = 0.
  EXPECT_NEAR(curve.poles[1].y, 0.0, 1e-12) << "the second pole lies on the tangent";
  EXPECT_GT(curve.poles[1].x, 0.0);
  FreeBspCurve2dData(&curve);
}

}  // namespace

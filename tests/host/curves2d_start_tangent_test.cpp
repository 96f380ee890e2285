// Interpolation that leaves its first point along a given tangent: the curve
// still passes through every point, and its first span starts along the
// tangent, whichever way the points lie.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"

namespace {

// Fits curves through tables of points with a prescribed start direction, then projects the points
// back onto the result to see that it passes through them. The derivative at parameter 0 is split
// into a cross product, which must vanish for the directions to be parallel, and a dot product,
// which must be positive to rule out the opposite direction.
TEST(StartTangentInterpolation, PassesThroughThePointsLeavingAlongTheTangent) {
  struct Case {
    const char* what;
    std::vector<Point2d> points;
    UnitVector2d tangent;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {"two points, across the chord", {{0, 0}, {10, 10}}, {1, 0}},
      {"three points", {{0, 0}, {10, 5}, {20, 0}}, {0, 1}},
      {"five points against the chord", {{0, 0}, {10, 5}, {20, -3}, {30, 8}, {40, 0}}, {-r, r}},
      {"eight points along", {{0, 0}, {5, 1}, {10, 3}, {15, 2}, {20, 0}, {25, -2}, {30, -1}, {35, 0}}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BspCurve2d curve{};
    ASSERT_EQ(CreateBspCurve2dFromPointsWithStartTangent(&curve, c.points.data(), static_cast<int>(c.points.size()), 4,
                                                         c.tangent),
              0);
    // The start tangent is one condition more than the points give, and takes one more pole.
    EXPECT_EQ(curve.poleCount, static_cast<int>(c.points.size()) + 1);
    for (const Point2d& p : c.points) {
      double t = 0.0;
      ProjectPointOnBspCurve2d(&curve, p, &t);
      Point2d on{};
      EvaluateBspCurve2d(&curve, t, &on);
      EXPECT_LT(GetDistancePoint2d(on, p), 1e-8);
    }
    Vector2d derivatives[2];
    ASSERT_EQ(EvaluateBspCurve2dDerivatives(&curve, 0.0, 1, derivatives), 0);
    const Vector2d along = derivatives[1];
    // Scaling the tolerance by the derivative's length makes this a bound on the angle, whatever
    // the speed of the curve.
    EXPECT_NEAR(CrossVector2d(ConvertUnitVector2dToVector2d(c.tangent), along), 0.0, 1e-9 * GetLengthVector2d(along));
    EXPECT_GT(DotVector2d(ConvertUnitVector2dToVector2d(c.tangent), along), 0.0);
    FreeBspCurve2dData(&curve);
  }
}

}  // namespace

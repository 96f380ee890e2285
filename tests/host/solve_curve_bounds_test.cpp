// The bound that lets locate and inference skip an ellipse or an arc of one
// without measuring it: it may only say "farther" where the curve is.
#include <gtest/gtest.h>

#include <cmath>

#include "host/curves2d/curve_project.h"
#include "host/solve/element_geometry.h"

namespace {

TEST(CurvePlainlyFartherTest, EllipsesAndTheirArcsAreNeverSkippedWithinReach) {
  struct Case {
    double majorRadius, minorRadius, turn, sweep;  // a sweep of 0: the whole ellipse
  };
  const Case cases[] = {{10.0, 4.0, 0.0, 0.0}, {10.0, 4.0, 0.7, 0.0}, {6.0, 6.0, 0.0, 0.0},
                        {3.0, 9.0, 2.1, 0.0},  {10.0, 4.0, 0.3, 2.0}, {8.0, 8.0, 1.0, 1.5}};
  for (const Case& c : cases) {
    const UnitVector2d axis{std::cos(c.turn), std::sin(c.turn)};
    Ellipse2d ellipse{{1.0, -2.0}, axis, c.majorRadius, c.minorRadius, 1};
    Arc2d arc{{1.0, -2.0}, axis, c.majorRadius, c.minorRadius, 0.4, c.sweep, 1};
    const TypedCurve2d curve = c.sweep > 0.0 ? TypedCurve2d{&arc, kCurveKindArc} : TypedCurve2d{&ellipse, kCurveKindEllipse};
    for (const double within : {0.1, 1.0, 5.0}) {
      for (double x = -14.0; x <= 16.0; x += 0.45) {
        for (double y = -16.0; y <= 12.0; y += 0.55) {
          if (!host::CurvePlainlyFarther(curve, {x, y}, within)) continue;
          Point2d nearest{};
          ASSERT_EQ(GetNearestPointOnTypedCurve2d(&curve, {x, y}, &nearest, nullptr), 0);
          EXPECT_GT(GetDistancePoint2d(nearest, {x, y}), within) << c.majorRadius << " " << c.turn << " at " << x << ", " << y;
        }
      }
    }
  }
  // Between the circles of its radii, yet far from the ellipse, it is skipped.
  Ellipse2d flat{{0.0, 0.0}, {1.0, 0.0}, 10.0, 4.0, 1};
  EXPECT_TRUE(host::CurvePlainlyFarther(TypedCurve2d{&flat, kCurveKindEllipse}, {0.0, 8.0}, 1.0));
}

}  // namespace

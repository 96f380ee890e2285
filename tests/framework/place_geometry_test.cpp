// The placement commands' plane tests: proximity is strict, and the turn of
// a path at its middle point tells doubling back, side and angle.
#include "framework/place/place_geometry.h"

#include <gtest/gtest.h>

namespace {

// The points (0,0) and (3,4) lie exactly 5 apart, so a limit of 5.0 answers 0 and one only 1e-9
// larger answers 1.
TEST(PlaceGeometryTest, PointsAreWithinADistanceOnlyWhenStrictlyCloser) {
  EXPECT_EQ(ArePointsWithinDistance2d(0.0, 0.0, 3.0, 4.0, 5.0 + 1e-9), 1);
  EXPECT_EQ(ArePointsWithinDistance2d(0.0, 0.0, 3.0, 4.0, 5.0), 0);
  EXPECT_EQ(ArePointsWithinDistance2d(1.0, 1.0, 1.0, 1.0, 0.0), 0) << "no distance holds a point itself";
}

TEST(PlaceGeometryTest, TheTurnAtTheMiddlePointOfAPath) {
  struct Case {
    const char* meaning;
    Point2d a, b, c;
    int back, sameSide, leftward;
    double angle;
  };
  // sameSide is 1 where c lies on or above the line from a to b, for either direction of that
  // segment. The angle mirrors with the direction: a left turn gives 90 after a rightward segment
  // but 270 after a leftward one. In the doubling-back case the second segment is (-0.5, 0.1), so
  // the angle is 180 - atan(0.1 / 0.5) = 180 - 11.31 = 168.69 degrees.
  const Case cases[] = {
      {"straight on to the right", {0, 0}, {1, 0}, {2, 0}, 0, 1, 0, 0.0},
      {"a left turn from a rightward segment", {0, 0}, {1, 0}, {1, 1}, 0, 1, 0, 90.0},
      {"a right turn from a rightward segment", {0, 0}, {1, 0}, {1, -1}, 0, 0, 0, 270.0},
      {"doubling back", {0, 0}, {1, 0}, {0.5, 0.1}, 1, 1, 0, 168.69006752597977},
      {"a left turn from a leftward segment", {0, 0}, {-1, 0}, {-1, -1}, 0, 0, 1, 270.0},
      {"a right turn from a leftward segment", {0, 0}, {-1, 0}, {-1, 1}, 0, 1, 1, 90.0},
  };
  for (const Case& each : cases) {
    // No case expects -1, so an output that was never written fails its check.
    int back = -1;
    int sameSide = -1;
    int leftward = -1;
    double angle = -1.0;
    ASSERT_EQ(ComputeTurn2d(each.a, each.b, each.c, &back, &sameSide, &angle, &leftward), S_OK) << each.meaning;
    EXPECT_EQ(back, each.back) << each.meaning;
    EXPECT_EQ(sameSide, each.sameSide) << each.meaning;
    EXPECT_EQ(leftward, each.leftward) << each.meaning;
    EXPECT_NEAR(angle, each.angle, 1e-9) << each.meaning;
  }
}

TEST(PlaceGeometryTest, ATurnTakesAnyOutputsAndNeedsTwoDirections) {
  EXPECT_EQ(ComputeTurn2d({0, 0}, {1, 0}, {1, 1}, nullptr, nullptr, nullptr, nullptr), S_OK);
  int back = 5;
  // Here the first segment has no length, and in the next call the second has none.
  EXPECT_EQ(ComputeTurn2d({1, 1}, {1, 1}, {2, 2}, &back, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(ComputeTurn2d({0, 0}, {1, 1}, {1, 1}, &back, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(back, 5) << "outputs untouched";
}

}  // namespace

// Rectangle by three points: rotated by its first side, the height signed
// by the side the third point lies on, keyed values locking, Shift making a
// square, and the flat rectangle refused at any rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/curves2d/box2d.h"
#include "placement/geometry/rectangle_geometry.h"

namespace {

constexpr double kExact = 1e-9;

RectangleInput ThreePoints(Point2d corner, Point2d side, Point2d height) {
  RectangleInput input;
  input.points[0] = corner;
  input.points[1] = side;
  input.points[2] = height;
  input.stepIndex = 2;
  input.firstAccepted = input.secondAccepted = 1;
  return input;
}

void ExpectBox(const Box2d& box, Point2d origin, double width, double height, double angle) {
  EXPECT_NEAR(box.origin.x, origin.x, kExact);
  EXPECT_NEAR(box.origin.y, origin.y, kExact);
  EXPECT_NEAR(box.width, width, kExact);
  EXPECT_NEAR(box.height, height, kExact);
  EXPECT_NEAR(box.xAxis.x, std::cos(angle), kExact);
  EXPECT_NEAR(box.xAxis.y, std::sin(angle), kExact);
}

TEST(RectangleGeometry, RotatedByItsFirstSide) {
  // First side 30-40-50 long 50, third point 20 to its left.
  RectangleInput input = ThreePoints({10, 10}, {40, 50}, {40 - 16, 50 + 12});
  Box2d box;
  ASSERT_EQ(ComputeRectangleGeometry(&input, &box), S_OK);
  ExpectBox(box, {10, 10}, 50, 20, std::atan2(40.0, 30.0));
  EXPECT_EQ(input.side, 1);
  // The height point is moved onto the side opposite the first.
  EXPECT_NEAR(input.points[2].x, 24, kExact);
  EXPECT_NEAR(input.points[2].y, 62, kExact);
}

TEST(RectangleGeometry, HeightPointOnTheRightGivesANegativeHeight) {
  RectangleInput input = ThreePoints({0, 0}, {30, 0}, {12, -8});
  Box2d box;
  ASSERT_EQ(ComputeRectangleGeometry(&input, &box), S_OK);
  ExpectBox(box, {0, 0}, 30, -8, 0);
  EXPECT_EQ(input.side, 0);
}

// A third point on the first side's line gives no rectangle, however the
// side is turned; a third point level with the first corner of a turned
// side is a proper rectangle.
TEST(RectangleGeometry, FlatRefusedAtAnyRotation) {
  Box2d box{};
  box.width = 99;
  RectangleInput flatTurned = ThreePoints({0, 0}, {30, 40}, {60, 80});
  EXPECT_EQ(ComputeRectangleGeometry(&flatTurned, &box), S_FALSE);
  RectangleInput flatLevel = ThreePoints({0, 0}, {30, 0}, {80, 0});
  EXPECT_EQ(ComputeRectangleGeometry(&flatLevel, &box), S_FALSE);
  EXPECT_EQ(box.width, 99);
  RectangleInput levelWithCorner = ThreePoints({0, 0}, {0, 30}, {-20, 0});
  ASSERT_EQ(ComputeRectangleGeometry(&levelWithCorner, &box), S_OK);
  ExpectBox(box, {0, 0}, 30, 20, std::numbers::pi / 2);
}

TEST(RectangleGeometry, NoFirstSideNoRectangle) {
  RectangleInput input = ThreePoints({5, 5}, {5, 5}, {9, 9});
  Box2d box;
  EXPECT_EQ(ComputeRectangleGeometry(&input, &box), S_FALSE);
}

TEST(RectangleGeometry, KeyedWidthAndAngleGiveTheFirstSide) {
  RectangleInput input = ThreePoints({0, 0}, {}, {-7, 5});
  input.secondAccepted = 0;
  input.width = 20;
  input.widthLocked = 1;
  input.angle = std::numbers::pi / 2;
  input.angleLocked = 1;
  Box2d box;
  ASSERT_EQ(ComputeRectangleGeometry(&input, &box), S_OK);
  EXPECT_NEAR(input.points[1].x, 0, kExact);
  EXPECT_NEAR(input.points[1].y, 20, kExact);
  ExpectBox(box, {0, 0}, 20, 7, std::numbers::pi / 2);
}

TEST(RectangleGeometry, AllThreeKeyed) {
  RectangleInput input;
  input.points[0] = {1, 2};
  input.firstAccepted = 1;
  input.stepIndex = 1;
  input.width = 30;
  input.height = 10;
  input.angle = 0.25;
  input.widthLocked = input.heightLocked = input.angleLocked = 1;
  Box2d box;
  ASSERT_EQ(ComputeRectangleGeometry(&input, &box), S_OK);
  ExpectBox(box, {1, 2}, 30, 10, 0.25);
}

TEST(RectangleGeometry, ShiftMakesAnAxisAlignedSquareTowardsThePointer) {
  RectangleInput right = ThreePoints({0, 0}, {20, 3}, {5, 5});
  right.square = 1;
  Box2d box;
  ASSERT_EQ(ComputeRectangleGeometry(&right, &box), S_OK);
  EXPECT_EQ(right.widthLocked + right.heightLocked + right.angleLocked, 3);
  ExpectBox(box, {0, 0}, 20, 20, 0);

  RectangleInput left = ThreePoints({0, 0}, {-20, 3}, {5, 5});
  left.square = 1;
  ASSERT_EQ(ComputeRectangleGeometry(&left, &box), S_OK);
  ExpectBox(box, {0, 0}, 20, 20, std::numbers::pi);
}

}  // namespace

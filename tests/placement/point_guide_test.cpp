// The point command's typed coordinates: the guide line through a locked
// coordinate (Y wins when both are locked) and the pointer moving only the
// free coordinate.
#include <gtest/gtest.h>

#include "host/curves2d/line2d.h"
#include "placement/geometry/point_guide.h"

namespace {

TEST(PointGuide, LineThroughTheLockedCoordinate) {
  Line2d guide;
  EXPECT_EQ(GuideLineOf(PointLocks{}, &guide), 0);
  ASSERT_EQ(GuideLineOf(PointLocks{1, 0, 10.0, 0.0}, &guide), 1);
  Point2d start, end;
  GetLine2dEndPoints(&guide, &start, &end);
  EXPECT_EQ(start.x, 10.0);
  EXPECT_EQ(end.x, 10.0);
  ASSERT_EQ(GuideLineOf(PointLocks{1, 1, 10.0, -4.0}, &guide), 1);
  GetLine2dEndPoints(&guide, &start, &end);
  EXPECT_EQ(start.y, -4.0);
  EXPECT_EQ(end.y, -4.0);
}

TEST(PointGuide, PointerMovesOnlyTheFreeCoordinate) {
  const Point2d point{10, 20}, pointer{3, 4};
  const Point2d free = FollowPointer(PointLocks{}, point, pointer);
  EXPECT_EQ(free.x, 3);
  EXPECT_EQ(free.y, 4);
  const Point2d onX = FollowPointer(PointLocks{1, 0, 10, 0}, point, pointer);
  EXPECT_EQ(onX.x, 10);
  EXPECT_EQ(onX.y, 4);
  const Point2d both = FollowPointer(PointLocks{1, 1, 10, 20}, point, pointer);
  EXPECT_EQ(both.x, 10);
  EXPECT_EQ(both.y, 20);
}

}  // namespace

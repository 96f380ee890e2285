// Chains of lines: each line goes on from the last one's far end until one
// comes back to the chain's start; and the axis test of a finished line.
#include <gtest/gtest.h>

#include "placement/geometry/line_chain.h"

namespace {

TEST(LineChain, TriangleClosesOnItsStart) {
  LineChain chain;
  const Point2d a{0, 0}, b{40, 0}, c{20, 30};
  NextStart next = ContinueChain(&chain, a, a, b);
  EXPECT_EQ(next.given, 1);
  EXPECT_EQ(next.point.x, b.x);
  EXPECT_EQ(chain.newChain, 0);
  EXPECT_EQ(chain.start.x, a.x);
  next = ContinueChain(&chain, b, b, c);
  EXPECT_EQ(next.given, 1);
  EXPECT_EQ(next.point.y, c.y);
  next = ContinueChain(&chain, c, c, a);
  EXPECT_EQ(next.given, 0);
  EXPECT_EQ(chain.newChain, 1);
}

// A line whose geometry came out reversed still goes on from the end away
// from where its start was clicked.
TEST(LineChain, GoesOnFromTheEndAwayFromTheClick) {
  LineChain chain;
  const NextStart next = ContinueChain(&chain, {10, 0}, {0, 0}, {10, 0});
  EXPECT_EQ(next.given, 1);
  EXPECT_EQ(next.point.x, 0);
  EXPECT_EQ(chain.start.x, 10);
}

TEST(LineAxis, WithinTheToleranceOfAnAxis) {
  struct Case {
    Point2d start, end;
    LineAxis axis;
  };
  const Case cases[] = {
      {{0, 0}, {50, 0}, kHorizontalAxis},     {{0, 0}, {50, 5e-7}, kHorizontalAxis},
      {{0, 0}, {50, 2e-6}, kNoAxis},          {{3, 0}, {3 + 5e-7, -40}, kVerticalAxis},
      {{0, 0}, {30, 40}, kNoAxis},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AxisOfLine(c.start, c.end, 1e-6), c.axis) << c.end.x << "," << c.end.y;
  }
}

}  // namespace

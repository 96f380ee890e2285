// The clipped line walk against the plain walk: the same pixels in the same
// order inside the box, and lines far beyond the box still cheap and exact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "platform/win32/segment_walk.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Every pixel of the walk from `from` towards `to`, then those in the box.
Pixels PlainWalkIn(const platform::PixelBox& box, POINT from, POINT to) {
  // The walk stops on reaching the end point without adding it, so a segment with equal ends gives
  // no pixels.
  Pixels pixels;
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  // dx is zero or more and dy zero or less. From (0,0) to (3,1) they are 3 and -1, so error starts
  // at 2; the walk visits (0,0), (1,0) and (2,1), then stops at (3,1).
  int error = dx + dy;
  for (POINT at = from; at.x != to.x || at.y != to.y;) {
    if (at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom) {
      pixels.emplace_back(at.x, at.y);
    }
    // Taken once before either step, so that both tests below judge the same error; reading it
    // again after the x step would change where y moves.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.y += sy;
    }
  }
  return pixels;
}

// Collects the pixels in the order the callback receives them, so comparing two results also
// catches a wrong order or a repeated pixel.
Pixels ClippedWalk(const platform::PixelBox& box, POINT from, POINT to) {
  Pixels pixels;
  platform::WalkSegment(box, from, to, [&pixels](int x, int y) { pixels.emplace_back(x, y); });
  return pixels;
}

TEST(SegmentWalkTest, ClippedWalkMatchesThePlainWalkInEveryDirection) {
  // The fixed seed repeats the same trials on each run with the same library, so a reported
  // failure can be found again.
  std::mt19937 random(16);
  std::uniform_int_distribution<int> coordinate(-300, 300);
  std::uniform_int_distribution<int> corner(-80, 80);
  std::uniform_int_distribution<int> side(0, 120);
  for (int trial = 0; trial < 20000; ++trial) {
    const POINT from{coordinate(random), coordinate(random)};
    const POINT to{coordinate(random), coordinate(random)};
    const std::int64_t left = corner(random);
    const std::int64_t top = corner(random);
    // The edges are inclusive and a side may be 0, so some boxes are a single pixel wide or high.
    const platform::PixelBox box{left, top, left + side(random), top + side(random)};
    ASSERT_EQ(ClippedWalk(box, from, to), PlainWalkIn(box, from, to))
        << "from " << from.x << "," << from.y << " to " << to.x << "," << to.y << " box " << box.left << ","
        << box.top << " " << box.right << "," << box.bottom;
  }
}

// The common case of a line drawn wholly inside the window takes a shorter way.
TEST(SegmentWalkTest, WalksWhollyInsideTheBoxMatchThePlainWalk) {
  std::mt19937 random(28);
  const platform::PixelBox box{-40, -30, 40, 30};
  std::uniform_int_distribution<int> x(-40, 40);
  std::uniform_int_distribution<int> y(-30, 30);
  for (int trial = 0; trial < 5000; ++trial) {
    const POINT from{x(random), y(random)};
    const POINT to{x(random), y(random)};
    ASSERT_EQ(ClippedWalk(box, from, to), PlainWalkIn(box, from, to))
        << "from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
  }
}

TEST(SegmentWalkTest, LinesAcrossTheWholeCoordinateRangeShowOnlyTheirPixelsInTheBox) {
  const platform::PixelBox box{0, 0, 99, 99};
  Pixels row;
  Pixels diagonal;
  for (int i = 0; i < 100; ++i) {
    row.emplace_back(i, 5);
    diagonal.emplace_back(i, i);
  }
  // The span of 4294967294 does not fit the int that PlainWalkIn keeps it in, so the expected
  // pixels are built by hand here.
  EXPECT_EQ(ClippedWalk(box, POINT{-2147483647, 5}, POINT{2147483647, 5}), row);
  EXPECT_EQ(ClippedWalk(box, POINT{-1000000000, -1000000000}, POINT{1000000000, 1000000000}), diagonal);
  EXPECT_TRUE(ClippedWalk(box, POINT{-2147483647, -5}, POINT{2147483647, -5}).empty());
  EXPECT_TRUE(ClippedWalk(box, POINT{7, 7}, POINT{7, 7}).empty());
}

}  // namespace

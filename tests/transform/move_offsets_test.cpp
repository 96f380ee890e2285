// The move command's displacement rules: keyed sizes that keep to the
// pointer's side, and stepped components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "transform/geometry/move_offsets.h"

namespace {

// The last two values of keyed flag which components were typed: {5, 0, 1, 0} keys x at 5 and
// leaves y free. shownX and shownY are the sizes expected in the offsets after the call, positive
// on either side of the first point.
struct LockCase {
  const char* name;
  Point2d pointer;
  MoveOffsets keyed;
  Point2d target;
  double shownX;
  double shownY;
};

// From (10, 10) with the pointer at (8, 13), a keyed 5 puts x at 10 - 5 = 5, while the free y
// stays 13 and reads 3. A pointer level with the first point counts as the positive side, so keyed
// 3 and 4 lead to (13, 14).
TEST(MoveOffsets, KeyedSizesKeepToThePointersSide) {
  const Point2d from{10, 10};
  const LockCase cases[] = {
      {"x keyed, pointer right", {12, 13}, {5, 0, 1, 0}, {15, 13}, 5, 3},
      {"x keyed, pointer left", {8, 13}, {5, 0, 1, 0}, {5, 13}, 5, 3},
      {"y keyed, pointer below", {14, 2}, {0, 2, 0, 1}, {14, 8}, 4, 2},
      {"both keyed, pointer on the first point", {10, 10}, {3, 4, 1, 1}, {13, 14}, 3, 4},
      {"nothing keyed follows the pointer", {7, 16}, {}, {7, 16}, 3, 6},
  };
  for (const LockCase& c : cases) {
    // The call rewrites both the point and the offsets, so each case works on copies of its table
    // entry.
    Point2d to = c.pointer;
    MoveOffsets offsets = c.keyed;
    ApplyMoveLocks(from, &to, &offsets);
    EXPECT_DOUBLE_EQ(to.x, c.target.x) << c.name;
    EXPECT_DOUBLE_EQ(to.y, c.target.y) << c.name;
    EXPECT_DOUBLE_EQ(offsets.x, c.shownX) << c.name;
    EXPECT_DOUBLE_EQ(offsets.y, c.shownY) << c.name;
  }
}

struct StepCase {
  const char* name;
  Point2d pointer;
  double step;
  MoveOffsets keyed;
  Point2d target;
};

// With step 2, 4.9 is 2.45 steps and goes to 4, and -3.1 is -1.55 steps and goes to -4.
TEST(MoveOffsets, UnkeyedComponentsSnapToWholeSteps) {
  const Point2d from{0, 0};
  // Dividing this by 0.001 overflows a double, so the pointer itself must come back.
  const double huge = std::numeric_limits<double>::max() / 4;
  const StepCase cases[] = {
      {"each component to the nearest step", {4.9, -3.1}, 2, {}, {4, -4}},
      {"a half step goes away from the first point", {1, -1}, 2, {}, {2, -2}},
      {"a negative step counts by its size", {4.9, -3.1}, -2, {}, {4, -4}},
      {"a keyed component is left to its lock", {4.9, -3.1}, 2, {7, 0, 1, 0}, {4.9, -4}},
      {"a step below the tolerance snaps nothing", {4.9, -3.1}, 1e-300, {}, {4.9, -3.1}},
      {"a far pointer over a small step stays finite", {huge, -huge}, 0.001, {}, {huge, -huge}},
  };
  for (const StepCase& c : cases) {
    Point2d to = c.pointer;
    MoveOffsets offsets = c.keyed;
    SnapMoveToStep(from, &to, c.step, &offsets);
    // The tolerance grows with the target because 1e-9 is far below the spacing of doubles near
    // huge; an infinite or NaN result still fails.
    EXPECT_NEAR(to.x, c.target.x, 1e-9 * std::max(1.0, std::abs(c.target.x))) << c.name;
    EXPECT_NEAR(to.y, c.target.y, 1e-9 * std::max(1.0, std::abs(c.target.y))) << c.name;
  }
}

}  // namespace

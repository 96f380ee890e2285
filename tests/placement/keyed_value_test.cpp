// Typed lengths and sweeps: a size is taken whatever its sign, zero is
// refused, and a sweep of a full turn or more as well.
#include <gtest/gtest.h>

#include <numbers>

#include "placement/geometry/keyed_value.h"

namespace {

struct Case {
  double typed;
  int taken;
  double value;
};

TEST(KeyedLength, SignDroppedZeroRefused) {
  const Case cases[] = {{25.0, 1, 25.0}, {-25.0, 1, 25.0}, {0.0, 0, 7.0}, {-0.0, 0, 7.0}, {1e-9, 1, 1e-9}};
  for (const Case& c : cases) {
    double length = 7.0;
    EXPECT_EQ(TakeKeyedLength(c.typed, &length), c.taken) << c.typed;
    EXPECT_EQ(length, c.value) << c.typed;
  }
}

TEST(KeyedSweep, FullTurnOrMoreRefusedLikeZero) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const Case cases[] = {{3.0, 1, 3.0},          {-std::numbers::pi / 2, 1, std::numbers::pi / 2},
                        {0.0, 0, 7.0},          {kTurn, 0, 7.0},
                        {-kTurn, 0, 7.0},       {kTurn - 5e-12, 0, 7.0},
                        {kTurn + 1.0, 0, 7.0},  {kTurn - 1e-9, 1, kTurn - 1e-9}};
  for (const Case& c : cases) {
    double sweep = 7.0;
    EXPECT_EQ(TakeKeyedSweep(c.typed, &sweep), c.taken) << c.typed;
    EXPECT_EQ(sweep, c.value) << c.typed;
  }
}

}  // namespace

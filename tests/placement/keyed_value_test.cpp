// Typed lengths: a size is taken whatever its sign, zero is refused.
#include <gtest/gtest.h>

#include "placement/geometry/keyed_value.h"

namespace {

TEST(KeyedLength, SignDroppedZeroRefused) {
  struct Case {
    double typed;
    int taken;
    double length;
  };
  const Case cases[] = {{25.0, 1, 25.0}, {-25.0, 1, 25.0}, {0.0, 0, 7.0}, {-0.0, 0, 7.0}, {1e-9, 1, 1e-9}};
  for (const Case& c : cases) {
    double length = 7.0;
    EXPECT_EQ(TakeKeyedLength(c.typed, &length), c.taken) << c.typed;
    EXPECT_EQ(length, c.length) << c.typed;
  }
}

}  // namespace

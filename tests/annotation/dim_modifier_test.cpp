// The modifier both the placement command and the handle drag give a
// dimension: Shift, else Ctrl, else none.
#include <gtest/gtest.h>

#include "annotation/dim_modifier.h"

namespace {

TEST(DimModifierTest, ShiftWinsOverCtrl) {
  struct Case {
    bool shift;
    bool control;
    LONG modifier;
  };
  const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
  for (const Case& each : cases) {
    EXPECT_EQ(DimensionModifier(each.shift, each.control), each.modifier) << each.shift << each.control;
  }
}

}  // namespace

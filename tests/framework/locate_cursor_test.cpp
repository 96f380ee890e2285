// The locate cursors of the tolerance zones: one per zone from 3 to 12
// pixels, and a second set for a grey sheet.
#include <gtest/gtest.h>

#include "framework/command/locate_cursor.h"

namespace {

TEST(LocateCursorTest, EachZoneHasItsCursorOnEitherSheet) {
  struct Case {
    LONG zone;
    COLORREF sheet;
    int cursor;
  };
  const Case cases[] = {
      {3, RGB(255, 255, 255), 131}, {7, RGB(255, 255, 255), 135}, {12, RGB(255, 255, 255), 140},
      {3, 0x808080, 141},           {12, 0x808080, 150},
      // Only that grey picks the second set.
      {5, 0x7F7F7F, 133},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(LocateCursorId(each.zone, each.sheet), each.cursor) << each.zone << " " << each.sheet;
  }
}

}  // namespace

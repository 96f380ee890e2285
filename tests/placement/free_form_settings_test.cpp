// What the free-form command asks of the recogniser from its ribbon's
// settings, and the rules of the ribbon's kind check boxes.
#include <gtest/gtest.h>

#include "placement/geometry/free_form_settings.h"

namespace {

// Sets the four kind switches alone, so adjust and smooth keep whatever a fresh FreeFormSettings
// starts with.
FreeFormSettings Kinds(int lines, int arcs, int circles, int rectangles) {
  FreeFormSettings settings;
  settings.recognise[kFreeFormLines] = lines;
  settings.recognise[kFreeFormArcs] = arcs;
  settings.recognise[kFreeFormCircles] = circles;
  settings.recognise[kFreeFormRectangles] = rectangles;
  return settings;
}

// The wanted kinds add up from one bit each: 1 for lines, 2 for arcs, 8 for circles. Three kinds
// on therefore give 11, while in B-spline mode the same switches are ignored and the result is 32.
TEST(FreeFormSettings, WantedKindsFollowTheRibbon) {
  EXPECT_EQ(FreeFormWantedKinds(kFreeFormRecognise, Kinds(1, 1, 1, 0)), 1 | 2 | 8);
  EXPECT_EQ(FreeFormWantedKinds(kFreeFormRecognise, Kinds(0, 1, 0, 0)), 2);
  EXPECT_EQ(FreeFormWantedKinds(kFreeFormRecognise, Kinds(1, 0, 0, 1)), 1) << "rectangles are never recognised";
  EXPECT_EQ(FreeFormWantedKinds(kFreeFormBspline, Kinds(1, 1, 1, 0)), 32) << "a B-spline alone";
}

// The first pair of results rests on the default settings, so changing a default breaks this test.
// With both switches off, 14 becomes 1 and 20 becomes 4.
TEST(FreeFormSettings, OptionsOfAdjustingAndSmoothing) {
  FreeFormSettings settings;
  EXPECT_EQ(FreeFormRecognitionOptions(kFreeFormRecognise, settings), 14);
  EXPECT_EQ(FreeFormRecognitionOptions(kFreeFormBspline, settings), 20);
  settings.adjust = settings.smooth = 0;
  EXPECT_EQ(FreeFormRecognitionOptions(kFreeFormRecognise, settings), 1);
  EXPECT_EQ(FreeFormRecognitionOptions(kFreeFormBspline, settings), 4);
}

TEST(FreeFormSettings, KindBoxesKeepOneKindOn) {
  struct Case {
    const char* what;
    FreeFormSettings before;
    int kind;
    int after;
  };
  const Case cases[] = {
      {"a kind that is off goes on", Kinds(1, 0, 0, 0), kFreeFormArcs, 1},
      {"a kind goes off while another stays on", Kinds(1, 1, 0, 0), kFreeFormLines, 0},
      {"the only kind on stays on", Kinds(1, 0, 0, 0), kFreeFormLines, 1},
      {"rectangles always end off", Kinds(1, 0, 0, 0), kFreeFormRectangles, 0},
  };
  for (const Case& c : cases) {
    // A copy, since the toggle writes to its argument and the table is const.
    FreeFormSettings settings = c.before;
    EXPECT_EQ(ToggleFreeFormKind(&settings, c.kind), c.after) << c.what;
    EXPECT_EQ(settings.recognise[c.kind], c.after) << c.what;
  }
}

// Any value but zero counts as on, so -1, 7 and 2 all become 1. Rectangles are the exception:
// their 1 is forced to 0.
TEST(FreeFormSettings, StoredValuesAreReadAsSwitches) {
  FreeFormSettings settings = Kinds(-1, 0, 7, 1);
  settings.adjust = 2;
  NormaliseFreeFormSettings(&settings);
  EXPECT_EQ(settings.recognise[kFreeFormLines], 1);
  EXPECT_EQ(settings.recognise[kFreeFormCircles], 1);
  EXPECT_EQ(settings.recognise[kFreeFormRectangles], 0);
  EXPECT_EQ(settings.adjust, 1);
}

}  // namespace

// Stored precision values that are no finite number read as their defaults,
// so the pinpoint target and axes never become NaN.
#include <cmath>
#include <limits>

#include "framework/preferences/precision_prefs.h"
#include "preferences_fixture.h"

namespace {

using PrecisionValuesTest = PreferencesTest;

TEST_F(PrecisionValuesTest, NonFiniteValuesReadAsTheirDefaults) {
  host::PreferenceValues& precision = Section(2, "Precision");
  Store(precision, "TargetX", VT_R8, std::numeric_limits<double>::quiet_NaN());
  Store(precision, "TargetY", VT_R8, std::numeric_limits<double>::infinity());
  Store(precision, "Rotation", VT_R8, -std::numeric_limits<double>::infinity());
  Store(precision, "StepValue", VT_R8, std::numeric_limits<double>::quiet_NaN());
  SkPrecisionPrefs prefs;
  Point2d target{1, 1};
  double rotation = 1;
  double step = 1;
  ASSERT_EQ(prefs.GetTarget(&target), S_OK);
  ASSERT_EQ(prefs.GetRotation(&rotation), S_OK);
  ASSERT_EQ(prefs.GetStepValue(&step), S_OK);
  EXPECT_EQ(target.x, 0.0);
  EXPECT_EQ(target.y, 0.0);
  EXPECT_EQ(rotation, 0.0);
  EXPECT_EQ(step, 0.0254);
}

}  // namespace

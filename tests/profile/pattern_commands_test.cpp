// The pattern profiles: the rectangular one writes its spacings and counts
// and the circular one its arc's sweep and copies when they are left; a
// count is a whole number from 1 to 1000 or the field shows the count again.
#include <gtest/gtest.h>

#include "tests/profile/profile_script_fixture.h"

namespace {

class PatternCommandTest : public ProfileScriptTest {
 protected:
  nlohmann::json RectangularPattern() { return Features().back()["profileSets"][0]["rectangularPattern"]; }
  nlohmann::json CircularPattern() { return Features().back()["profileSets"][0]["circularPattern"]; }
};

constexpr const char* kRectangle =
    "run RectPattern_Command\nmove 0 0\nclick 0 0\nmove 20 0\nclick 20 0\nmove 20 10\nclick 20 10\n";
// An arc about the origin from (20, 0) a third of a turn counter-clockwise.
constexpr const char* kThirdArc =
    "run CircPattern_Command\nmove 0 0\nclick 0 0\nmove 20 0\nclick 20 0\nmove -10 17.32\nclick -10 17.32\n";

TEST_F(PatternCommandTest, ARectangularPatternLeftUntypedKeepsItsDefaults) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 8 top\n" + kRectangle + "run End_Profile\n"), "");
  EXPECT_EQ(RectangularPattern(), nlohmann::json({-1.0, -1.0, 4, 4}));
}

TEST_F(PatternCommandTest, TypedSpacingsAndCountsReachTheFeature) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 8 top\n" + kRectangle +
                "keyin 1045 12\nkeyin 1047 7.5\nkeyin 1052 6\nkeyin 1054 1000\nrun End_Profile\n"),
            "");
  EXPECT_EQ(RectangularPattern(), nlohmann::json({12.0, 7.5, 6, 1000}));
}

TEST_F(PatternCommandTest, AnythingButACountFromOneTo1000PutsTheCountBack) {
  for (const char* typed : {"0", "-3", "x7", "1001", "99999999999", "7.5"}) {
    SCOPED_TRACE(typed);
    ASSERT_EQ(Run(std::string(kProfileView) + "feature 8 top\n" + kRectangle + "keyin 1052 " + typed +
                  "\nkeyin 1054 5\n"),
              "");
    EXPECT_EQ(FieldText(1052), "4");
    ASSERT_EQ(Run("run End_Profile\n"), "");
    EXPECT_EQ(RectangularPattern(), nlohmann::json({-1.0, -1.0, 4, 5}));
  }
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 8 top\n" + kRectangle + "withdraw 1052\nrun End_Profile\n"), "");
  EXPECT_EQ(RectangularPattern(), nlohmann::json({-1.0, -1.0, 4, 4}));
}

TEST_F(PatternCommandTest, TheLastTypedCountIsTakenWhenTheCommandIsLeft) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 8 top\n" + kRectangle + "keyin 1054 9\nrun End_Profile\n"), "");
  EXPECT_EQ(RectangularPattern()[3], 9);
}

TEST_F(PatternCommandTest, ACircularPatternTakesTheArcsSweepInDegreesAndThreeCopies) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 9 top\n" + kThirdArc), "");
  EXPECT_EQ(FieldText(1024), "3");
  ASSERT_EQ(Run("run End_Profile\n"), "");
  const nlohmann::json pattern = CircularPattern();
  // The arc's end lies on the pixel the pointer was rounded to.
  EXPECT_NEAR(pattern[0].get<double>(), 120.0, 0.05);
  EXPECT_EQ(pattern[1], 3);
}

TEST_F(PatternCommandTest, ATypedSweepAndCountOverrideTheArc) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 9 top\n" + kThirdArc +
                "keyin 1041 45\nkeyin 1024 6\nrun End_Profile\n"),
            "");
  const nlohmann::json pattern = CircularPattern();
  EXPECT_NEAR(pattern[0].get<double>(), 45.0, 1e-9);
  EXPECT_EQ(pattern[1], 6);
}

TEST_F(PatternCommandTest, ACircularCountOutOfRangeIsNotTaken) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 9 top\n" + kThirdArc + "keyin 1024 0\nrun End_Profile\n"), "");
  EXPECT_EQ(CircularPattern()[1], 3);
}

}  // namespace

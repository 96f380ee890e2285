// The line command driven as a user does: a start with a typed length and
// angle places the line, a right click forgets typed values, a closed chain
// starts the next one afresh, and a typed zero is refused.
#include "tests/placement/placement_script_fixture.h"

namespace {

using LineCommandTest = PlacementScriptTest;

// The line from (10, 10) to the resting pointer at (40, 50) is 50 long at
// 53.13 degrees; a typed length stays as typed and sets the line's length.
TEST_F(LineCommandTest, RestingPointerShowsTheMeasuresNotTyped) {
  ASSERT_EQ(Run(std::string(kView) + "run Line_Command\nclick 10 10\nmove 40 50\n"), "");
  EXPECT_EQ(FieldText(1008), "50.00 mm");
  EXPECT_EQ(FieldText(1009), "53.13°");
  ASSERT_EQ(Run("keyin 1008 20 mm\nmove 40 10\n"), "");
  EXPECT_EQ(FieldText(1008), "20.00 mm");
  EXPECT_EQ(FieldText(1009), "0.00°");
}

TEST_F(LineCommandTest, TypedLengthAndAngleAfterTheStartPlaceTheLine) {
  ASSERT_EQ(Run(std::string(kView) + "run Line_Command\nmove 10 10\nclick 10 10\nkeyin 1008 30 mm\n"
                                     "keyin 1009 90 deg\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u) << "no second click was needed";
  EXPECT_NEAR(lines[0]["end"][0].get<double>(), 10.0, 1e-9);
  EXPECT_NEAR(lines[0]["end"][1].get<double>(), 40.0, 1e-9);
}

TEST_F(LineCommandTest, RightClickKeepsNothingOfTheUnfinishedLine) {
  ASSERT_EQ(Run(std::string(kView) + "run Line_Command\nclick 10 10\nkeyin 1008 30 mm\nmove 30 20\n"
                                     "rclick 30 20\nmove 100 100\nclick 100 100\nmove 110 130\nclick 110 130\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]["start"][0].get<double>(), 100.0, 1e-9);
  EXPECT_NEAR(lines[0]["end"][1].get<double>(), 130.0, 1e-9) << "the typed length was forgotten";
}

TEST_F(LineCommandTest, ClosedChainLetsTheNextClickStartANewOne) {
  ASSERT_EQ(Run(std::string(kView) + "run Line_Command\nclick 10 10\nmove 60 10\nclick 60 10\nmove 30 50\n"
                                     "click 30 50\nmove 10 10\nclick 10 10\nmove 200 200\nclick 200 200\n"
                                     "move 250 220\nclick 250 220\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NEAR(lines[3]["start"][0].get<double>(), 200.0, 1e-9) << "the new chain starts where it was clicked";
}

TEST_F(LineCommandTest, TypedZeroLengthBeepsAndTheLineStillFollows) {
  ASSERT_EQ(Run(std::string(kView) + "run Line_Command\nclick 10 10\nkeyin 1008 -0\nmove 40 50\nclick 40 50\n"), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]["end"][0].get<double>(), 40.0, 1e-9);
}

}  // namespace

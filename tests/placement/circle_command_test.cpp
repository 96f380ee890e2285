// The circle command driven as a user does: its modes, the radius and
// diameter fields, a keyed radius kept or forgotten, and refused input.
#include "tests/placement/placement_script_fixture.h"

namespace {

// Runs short scripts of key-ins, moves and clicks through the command, then reads the circles left
// in the document and the beeps and ribbon texts in the trace. An empty result from a run means
// that the script was accepted. Elements and trace entries pile up within a test, so counts
// include earlier circles unless the trace is cleared. Field 1570 takes the radius and 1571 the
// diameter.
class CircleCommandTest : public PlacementScriptTest {};

TEST_F(CircleCommandTest, ModeIsTheArgumentExactly) {
  EXPECT_EQ(Run(std::string(kView) + "run Circle_Command 3PT\n"), "");
  EXPECT_NE(Run("run Circle_Command 3pt\n"), "") << "the mode is compared case-sensitively";
  EXPECT_NE(Run("run Circle_Command\n"), "");
}

TEST_F(CircleCommandTest, DiameterTenGivesRadiusFive) {
  // With the size locked, the single click on the centre is enough to finish the circle.
  ASSERT_EQ(Run(std::string(kView) + "run Circle_Command CENTER\nkeyin 1571 10 mm\nmove 50 50\nclick 50 50\n"), "");
  const std::vector<nlohmann::json> circles = Elements("circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_DOUBLE_EQ(circles[0]["radius"].get<double>(), 5.0);
  // Only the field typed into is echoed; the radius field gets no text of its own.
  EXPECT_EQ(trace_.TextsOf("ribbon"), (std::vector<std::string>{"1571 = 10.00 mm"}));
}

TEST_F(CircleCommandTest, ZeroInEitherFieldBeepsAndChangesNothing) {
  for (const char* field : {"1570", "1571"}) {
    // Without clearing, the beep of the first field would be counted again for the second.
    trace_.Clear();
    ASSERT_EQ(Run(std::string(kView) + "run Circle_Command CENTER\nkeyin " + field + " 0\nmove 50 50\nclick 50 50\n"),
              "");
    EXPECT_EQ(trace_.TextsOf("beep").size(), 1u) << field;
    EXPECT_TRUE(Elements("circle").empty()) << "no radius was locked by " << field;
    // Ends the command while it still holds a centre, so the next field starts from nothing.
    Run("key ESC\n");
  }
}

// About a centre the typed radius stays for the next circle until a right
// click; through three points it is forgotten after each circle.
TEST_F(CircleCommandTest, KeyedRadiusKeptOnlyAboutACentre) {
  // The clicks at 50 and 90 each make a circle of radius 8. The right click drops the radius, so
  // the click at 130 has no size to work with.
  ASSERT_EQ(Run(std::string(kView) +
                "run Circle_Command CENTER\nkeyin 1570 8 mm\nmove 50 50\nclick 50 50\n"
                "move 90 50\nclick 90 50\nrclick 90 50\nmove 130 50\nclick 130 50\n"),
            "");
  EXPECT_EQ(Elements("circle").size(), 2u) << "the third click only gave a centre";
  Run("key ESC\n");
  // The two points are 10 apart, within the diameter of 16, so a circle of radius 8 fits; the
  // third click picks its side.
  ASSERT_EQ(Run("run Circle_Command 3PT\nkeyin 1570 8 mm\nclick 200 50\nclick 210 50\nmove 205 60\n"
                "click 205 60\nclick 300 50\nclick 320 50\n"),
            "");
  const std::vector<nlohmann::json> circles = Elements("circle");
  ASSERT_EQ(circles.size(), 3u) << "two clicks without a radius make no circle";
  EXPECT_DOUBLE_EQ(circles[2]["radius"].get<double>(), 8.0);
}

TEST_F(CircleCommandTest, WithdrawnRadiusLetsThePointerSizeTheCircle) {
  ASSERT_EQ(Run(std::string(kView) + "run Circle_Command CENTER\nkeyin 1570 8 mm\nwithdraw 1570\nmove 50 50\n"
                                     "click 50 50\nmove 60 50\nclick 62 50\n"),
            "");
  const std::vector<nlohmann::json> circles = Elements("circle");
  ASSERT_EQ(circles.size(), 1u) << "the first click gave only the centre";
  // The size comes from the click at 62, not from the last move to 60: 62 - 50 = 12.
  EXPECT_NEAR(circles[0]["radius"].get<double>(), 12.0, 1e-9);
}

TEST_F(CircleCommandTest, SecondPointOnTheFirstBeepsAndWaits) {
  ASSERT_EQ(Run(std::string(kView) + "run Circle_Command 3PT\nclick 60 60\nclick 60 60\nclick 70 70\n"
                                     "move 80 60\nclick 80 60\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  const std::vector<nlohmann::json> circles = Elements("circle");
  ASSERT_EQ(circles.size(), 1u) << "the refused click was no point of the circle";
  // The accepted points (60, 60), (70, 70) and (80, 60) are each 10 from (70, 60).
  EXPECT_NEAR(circles[0]["center"][0].get<double>(), 70.0, 1e-9);
  EXPECT_NEAR(circles[0]["center"][1].get<double>(), 60.0, 1e-9);
}

}  // namespace

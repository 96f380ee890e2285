// The arc command driven as a user does: its modes, the radius and sweep
// fields with the values they refuse, a keyed radius forgotten after each
// arc, and repeated or degenerate points.
#include "tests/placement/placement_script_fixture.h"

namespace {

class ArcCommandTest : public PlacementScriptTest {};

constexpr const char* kArc = "run {4619C7F0-C0D5-4377-A5FB-93F5FF4AC2E4} ";
// The start on the end of a line (0,0)-(10,0), dragged on along it.
constexpr const char* kLeaveLine = "run Line_Command\nmove 0 0\nclick 0 0\nmove 10 0\nclick 10 0\nrclick 10 0\n"
                                   "key ESC\nrun {4619C7F0-C0D5-4377-A5FB-93F5FF4AC2E4} TANGENT\n"
                                   "move 10 0\nclick 10 0\nmove 11 0\nmove 13 0\nmove 16 1\n";
constexpr const char* kOffsetView = "view 800 600 0.5 -100 -100\n";

TEST_F(ArcCommandTest, ModeIsTheArgumentExactly) {
  EXPECT_EQ(Run(std::string(kView) + kArc + "3PT\n"), "");
  Run("key ESC\n");
  EXPECT_EQ(Run(std::string(kArc) + "TANGENT\n"), "");
  Run("key ESC\n");
  EXPECT_NE(Run(std::string(kArc) + "3pt\n"), "") << "the mode is compared case-sensitively";
  EXPECT_NE(Run(std::string(kArc) + "\n"), "");
}

// Zero and a full turn beep and lock nothing; a negative sweep is its size.
TEST_F(ArcCommandTest, SweepOfZeroOrAFullTurnIsRefused) {
  ASSERT_EQ(Run(std::string(kOffsetView) + kLeaveLine + "keyin 1158 0\nkeyin 1158 360\nkeyin 1158 400\n"), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 3u);
  ASSERT_EQ(Run("keyin 1158 -90\nmove 20 5\nclick 20 5\n"), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 3u);
  const std::vector<nlohmann::json> arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]["sweepAngle"].get<double>(), 1.5707963267948966, 1e-9);
}

TEST_F(ArcCommandTest, KeyedRadiusHoldsTheTangentArcAndIsForgottenAfter) {
  ASSERT_EQ(Run(std::string(kOffsetView) + kLeaveLine + "keyin 1172 5\nmove 20 5\nclick 20 5\n"), "");
  std::vector<nlohmann::json> arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 1u);
  // The engine's solve holds radius and tangency, to its own precision.
  EXPECT_NEAR(arcs[0]["radius"].get<double>(), 5.0, 1e-6);
  EXPECT_NEAR(arcs[0]["center"][0].get<double>(), 10.0, 1e-4) << "still leaving the line tangentially";
  // The next arc by three points takes its radius from its points again.
  ASSERT_EQ(Run("key ESC\n" + std::string(kArc) + "3PT\nmove 0 40\nclick 0 40\nmove 10 40\nclick 10 40\n"
                                                  "move 5 45\nclick 5 45\n"),
            "");
  arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[1]["radius"].get<double>(), 5.0, 1e-9);
  EXPECT_NEAR(arcs[1]["center"][1].get<double>(), 40.0, 1e-9);
}

TEST_F(ArcCommandTest, RepeatedPointBeepsAndWaits) {
  ASSERT_EQ(Run(std::string(kOffsetView) + kArc + "3PT\nmove 0 0\nclick 0 0\nclick 0 0\nmove 10 0\nclick 10 0\n"
                                              "click 10 0\nmove 5 5\nclick 5 5\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 2u);
  const std::vector<nlohmann::json> arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]["radius"].get<double>(), 5.0, 1e-9);
}

// Back at the start the way to leave the line is open again: no arc.
TEST_F(ArcCommandTest, PointerBackAtTheStartDropsTheTangentArc) {
  ASSERT_EQ(Run(std::string(kOffsetView) + kLeaveLine + "move 20 5\n"), "");
  EXPECT_EQ(Elements("arc").size(), 1u) << "the arc shown while placing";
  ASSERT_EQ(Run("move 10 0\n"), "");
  EXPECT_TRUE(Elements("arc").empty());
  ASSERT_EQ(Run("move 11 0\nmove 13 0\nmove 16 1\nmove 20 5\nclick 20 5\n"), "");
  EXPECT_EQ(Elements("arc").size(), 1u);
}

}  // namespace

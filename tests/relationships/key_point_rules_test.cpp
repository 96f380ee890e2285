// The rules of the commands that take key points: which way a line or two
// key points are aligned, what a step ignores, and the point-on command's
// picks over a suspension.
#include <cmath>

#include "tests/relationships/relationship_fixture.h"

namespace {

class KeyPointRulesTest : public RelationshipScriptTest {};

struct AlignmentCase {
  const char* name;
  double dx;
  double dy;
  const char* made;
};

// A direction at exactly 45 degrees counts as vertical, anything flatter as horizontal.
const AlignmentCase kLineCases[] = {
    {"FortyFiveDegrees", 10.0, 10.0, "vertical 1"},
    {"JustUnderFortyFive", 10.0, 10.0 * std::tan(44.99 * M_PI / 180.0), "horizontal 1"},
    {"Steep", 1.0, 10.0, "vertical 1"},
    {"DownHill", 10.0, -3.0, "horizontal 1"},
};

TEST_F(KeyPointRulesTest, ALineBecomesVerticalFromFortyFiveDegreesOn) {
  for (const AlignmentCase& each : kLineCases) {
    SCOPED_TRACE(each.name);
    LoadElements({"line 0 0 " + std::to_string(each.dx) + " " + std::to_string(each.dy)});
    const std::string middle = std::to_string(each.dx / 2) + " " + std::to_string(each.dy / 2);
    ASSERT_EQ(Run(std::string(kRelationView) + "run Hrz_Command\nmove " + middle + "\nclick " + middle + "\nkey ESC\n"),
              "");
    EXPECT_EQ(Relations(), (std::vector<std::string>{each.made}));
  }
}

// The direction is the one between the click positions, not the key points.
TEST_F(KeyPointRulesTest, TwoKeyPointsAreAlignedByTheirClickPositions) {
  // The key points lie a little flatter than 45 degrees, the clicks a little steeper.
  LoadElements({"line 0 0 0 -5", "line 10 9.9 20 9.9"});
  ASSERT_EQ(Run("view 400 300 0.05 -2 -6\nrun Hrz_Command\nmove 0.1 -0.1\nclick 0.1 -0.1\nmove 9.95 10\n"
                "click 9.95 10\nkey ESC\n"),
            "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"verticalKeyPoints 1:0 2:0"}));
}

TEST_F(KeyPointRulesTest, ASecondKeyPointOfTheSameElementIsIgnored) {
  LoadElements({"line 0 0 10 3", "line 20 20 30 20"});
  ASSERT_EQ(Run(std::string(kRelationView) + "run Hrz_Command\nmove 0 0\nclick 0 0\nmove 10 3\nclick 10 3\n"), "");
  EXPECT_TRUE(Relations().empty());
  EXPECT_EQ(LastPrompt(), "Click the second key point");
  ASSERT_EQ(Run("move 30 20\nclick 30 20\nkey ESC\n"), "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"horizontalKeyPoints 1:0 2:1"}));
}

TEST_F(KeyPointRulesTest, PointOnKeepsItsPicksOverASuspension) {
  LoadElements({"line 0 0 4 0", "line 10 -5 10 5"});
  ASSERT_EQ(Run("view 400 300 0.1 -5 -10\nrun Pto_Command\nmove 4 0\nclick 4 0\n"), "");
  IZCommand* command = application_->commands().Running();
  ASSERT_NE(command, nullptr);
  command->Deactivate(0);
  command->Activate(0);
  ASSERT_EQ(Run("move 10 1\nclick 10 1\nkey ESC\n"), "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"pointOnElement 1:1 2"}));
}

TEST_F(KeyPointRulesTest, PointOnStartsOverWhenItsKeyPointLeftTheDocument) {
  LoadElements({"line 0 0 4 0", "line 10 -5 10 5"});
  ASSERT_EQ(Run("view 400 300 0.1 -5 -10\nrun Pto_Command\nmove 4 0\nclick 4 0\n"), "");
  IZCommand* command = application_->commands().Running();
  ASSERT_NE(command, nullptr);
  command->Deactivate(0);
  application_->document().RemoveElement(application_->document().FindElement(1));
  command->Activate(0);
  EXPECT_EQ(LastPrompt(), "Click the key point to place, or a crossing of two elements");
  ASSERT_EQ(Run("move 10 1\nclick 10 1\nkey ESC\n"), "");
  EXPECT_TRUE(Relations().empty());
}

}  // namespace

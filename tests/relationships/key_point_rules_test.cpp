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

// A key point that carries a relationship already is not moved first: the
// solve alone puts it on the target, where the relationships allow.
TEST_F(KeyPointRulesTest, PointOnMovesOnlyAFreeKeyPointToTheClick) {
  LoadElements({"line 0 0 4 0", "line 10 -5 10 5", "line 4 0 4 3"},
               {{{"kind", "keyPointConnection"},
                 {"operands", {{{"element", 1}, {"keyPoint", 1}}, {{"element", 3}, {"keyPoint", 0}}}}}});
  ASSERT_EQ(Run("view 400 300 0.1 -5 -10\nrun Pto_Command\nmove 4 0\nclick 4 0\nmove 10 1\nclick 10 1\nkey ESC\n"), "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"keyPointConnection 1:1 3:0", "pointOnElement 1:1 2"}));
  const std::vector<nlohmann::json> lines = Elements("line");
  const double x = lines[0]["end"][0].get<double>(), y = lines[0]["end"][1].get<double>();
  const double x1 = lines[1]["start"][0].get<double>(), y1 = lines[1]["start"][1].get<double>();
  const double x2 = lines[1]["end"][0].get<double>(), y2 = lines[1]["end"][1].get<double>();
  const double offLine = std::fabs((x - x1) * (y2 - y1) - (y - y1) * (x2 - x1)) / std::hypot(x2 - x1, y2 - y1);
  EXPECT_LT(offLine, 1e-9);
  EXPECT_GT(std::hypot(x - 10.0, y - 1.0), 1e-3) << "not moved to where the line was clicked";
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

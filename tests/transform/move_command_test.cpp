// The move command driven as a user does: the fields while the pointer moves,
// the copy toggle, a command started on a selection, and the right click
// that gives up.
#include "tests/placement/placement_script_fixture.h"

#include <algorithm>

namespace {

using MoveCommandTest = PlacementScriptTest;

// One line from (1, 1) to (3, 2) in a view of a tenth of a unit a pixel.
constexpr const char* kLine =
    "view 800 600 0.1 -40 -30\nrun Line_Command\nmove 1 1\nclick 1 1\nmove 3 2\nclick 3 2\nrclick 3 2\n";

void ExpectLine(const nlohmann::json& line, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(line["start"][0].get<double>(), x1, 1e-9);
  EXPECT_NEAR(line["start"][1].get<double>(), y1, 1e-9);
  EXPECT_NEAR(line["end"][0].get<double>(), x2, 1e-9);
  EXPECT_NEAR(line["end"][1].get<double>(), y2, 1e-9);
}

TEST_F(MoveCommandTest, StepSnappedDeltasShowWhileThePointerMoves) {
  ASSERT_EQ(Run(std::string(kLine) + "run Move_Command\nkeyin 1225 2\nmove 2 1.5\nclick 2 1.5\n"
                                     "move 0 0\nclick 0 0\nmove 4.9 -3.1\n"),
            "");
  EXPECT_EQ(FieldText(1404), "4.00 mm");
  EXPECT_EQ(FieldText(1406), "4.00 mm");
  ASSERT_EQ(Run("click 4.9 -3.1\n"), "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], 5, -3, 7, -2);
}

// With the copy toggle pressed the source stays, the moved copy remains and
// is the selection of the next move, which goes on from the last point; the
// right click drops only the working copies.
TEST_F(MoveCommandTest, CopyToggleKeepsTheSourceAndGoesOnWithTheCopy) {
  ASSERT_EQ(Run(std::string(kLine) + "run Move_Command\npress 1208\nmove 2 1.5\nclick 2 1.5\n"
                                     "move 0 0\nclick 0 0\nmove 10 0\nclick 10 0\nmove 10 5\nclick 10 5\n"
                                     "rclick 20 20\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 3u);
  ExpectLine(lines[0], 1, 1, 3, 2);
  ExpectLine(lines[1], 11, 1, 13, 2);
  ExpectLine(lines[2], 11, 6, 13, 7);
}

// Started on a selection, the command asks for the first point at once and
// ends after the move.
TEST_F(MoveCommandTest, StartedOnASelectionEndsAfterOneMove) {
  ASSERT_EQ(Run(std::string(kLine) + "select 1\nrun Move_Command\nmove 0 0\nclick 0 0\nmove 1 1\nclick 1 1\n"
                                     "move 2 2\nclick 2 2\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], 2, 2, 4, 3);
  const std::vector<std::string> commands = trace_.TextsOf("command");
  EXPECT_NE(std::find(commands.begin(), commands.end(), "stop Move_Command"), commands.end());
}

// A right click during the preview puts everything back and drops the copies.
TEST_F(MoveCommandTest, RightClickGivesUpTheMove) {
  ASSERT_EQ(Run(std::string(kLine) + "run Move_Command\nmove 2 1.5\nclick 2 1.5\nmove 0 0\nclick 0 0\n"
                                     "move 5 5\nrclick 5 5\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], 1, 1, 3, 2);
}

}  // namespace

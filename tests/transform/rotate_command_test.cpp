// The rotate command driven as a user does: what its angle fields show, the
// step angle, and a position angle keyed once the start is given.
#include <cmath>

#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using RotateCommandTest = PlacementScriptTest;

// One line from (1, 0) to (2, 0), selected by a click, the centre at (0, 0).
constexpr const char* kLineAndCentre =
    "view 800 600 0.01 -4 -3\nrun Line_Command\nmove 1 0\nclick 1 0\nmove 2 0\nclick 2 0\nrclick 2 0\n"
    "run Rotate_Command\nmove 1.5 0\nclick 1.5 0\nmove 0 0\nclick 0 0\n";

void ExpectStart(const nlohmann::json& line, double x, double y) {
  EXPECT_NEAR(line["start"][0].get<double>(), x, 1e-9);
  EXPECT_NEAR(line["start"][1].get<double>(), y, 1e-9);
}

// A keyed turn of 270 degrees shows as 90 once the side is chosen, and the
// position field the direction it ends in.
TEST_F(RotateCommandTest, KeyedTurnShowsAtMostHalfATurn) {
  ASSERT_EQ(Run(std::string(kLineAndCentre) + "keyin 1166 270\nmove 1 0\nclick 1 0\nmove 0.5 -1\n"), "");
  EXPECT_EQ(FieldText(1166), "90.00°");
  EXPECT_EQ(FieldText(1182), "90.00°");
  ASSERT_EQ(Run("click 0.5 -1\n"), "");
  ExpectStart(Elements("line")[0], 0, 1);
}

// With a step of 15 degrees a pointer 40 degrees round gives 45, at the
// pointer's distance from the centre.
TEST_F(RotateCommandTest, StepAngleSnapsTheTargetDirection) {
  const double a = 40.0 * std::acos(-1.0) / 180.0;
  const std::string target = std::to_string(3 * std::cos(a)) + " " + std::to_string(3 * std::sin(a));
  ASSERT_EQ(Run(std::string(kLineAndCentre) + "keyin 1187 15\nmove 1 0\nclick 1 0\nmove " + target + "\n"), "");
  EXPECT_EQ(FieldText(1166), "45.00°");
  ASSERT_EQ(Run("click " + target + "\n"), "");
  const double q = std::sqrt(0.5);
  ExpectStart(Elements("line")[0], q, q);
}

// The step combo offers the preset steps, once each, also after a turn
// was applied and the command started over.
TEST_F(RotateCommandTest, StepComboListsThePresetsOnce) {
  const auto listed = [] {
    std::vector<std::string> texts;
    for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
      const HWND combo = section->GetDlgItem(1187);
      if (combo == nullptr || !IsWindowVisible(combo)) continue;
      for (LRESULT i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
        char text[64] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
      }
    }
    return texts;
  };
  const std::vector<std::string> presets = {"15.00°", "30.00°", "45.00°", "60.00°", "90.00°"};
  ASSERT_EQ(Run(kLineAndCentre), "");
  EXPECT_EQ(listed(), presets);
  ASSERT_EQ(Run("move 1 0\nclick 1 0\nmove 0 1\nclick 0 1\n"), "");
  EXPECT_EQ(listed(), presets);
}

// A preset picked from the step combo snaps as a keyed step does.
TEST_F(RotateCommandTest, PickedPresetStepSnapsTheTarget) {
  ASSERT_EQ(Run(kLineAndCentre), "");
  for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
    const HWND combo = section->GetDlgItem(1187);
    if (combo == nullptr || !IsWindowVisible(combo)) continue;
    SetFocus(combo);
    ASSERT_TRUE(PickComboBoxEntry(combo, 2));
  }
  EXPECT_EQ(FieldText(1187), "45.00°");
  const double a = 40.0 * std::acos(-1.0) / 180.0;
  const std::string target = std::to_string(3 * std::cos(a)) + " " + std::to_string(3 * std::sin(a));
  ASSERT_EQ(Run("move 1 0\nclick 1 0\nmove " + target + "\nclick " + target + "\n"), "");
  const double q = std::sqrt(0.5);
  ExpectStart(Elements("line")[0], q, q);
}

// A position angle keyed after the start applies the turn at once.
TEST_F(RotateCommandTest, KeyedPositionAfterTheStartApplies) {
  ASSERT_EQ(Run(std::string(kLineAndCentre) + "move 1 0\nclick 1 0\nmove 0 1\nkeyin 1182 180\n"), "");
  ExpectStart(Elements("line")[0], -1, 0);
}

// A right click during the preview leaves the line where it was.
TEST_F(RotateCommandTest, RightClickGivesUpTheTurn) {
  ASSERT_EQ(Run(std::string(kLineAndCentre) + "move 1 0\nclick 1 0\nmove 0 1\nrclick 0 1\n"), "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  ExpectStart(lines[0], 1, 0);
}

}  // namespace

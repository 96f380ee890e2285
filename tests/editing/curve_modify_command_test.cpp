// The curve modify command beside the select tool: its button panel shows
// the curve's state, a pressed button is reported to the handle object, a
// refused report shows the curve as it is, and the panel comes back after
// the select tool was suspended and resumed. A node command shows the same
// panel, where only its click acts.
#include <gtest/gtest.h>

#include "editing/curve_edit_state.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

// Runs scripts of clicks and button presses against the select tool and compares three things: the
// visible ribbons, the checked buttons and the saved curve. SetUp loads one wave and picks it at a
// node, so a test starts with the curve ribbon showing. The static helpers find ribbons by these
// template numbers and count only visible ones. A wait in a script lets the idle refresh run,
// which would put back a button state that the handle object did not take.
constexpr UINT kCurveRibbon = 6058;
constexpr UINT kOpenStyleRibbon = 6083;
constexpr UINT kClosedStyleRibbon = 6084;

// An open wave of three pieces with nodes (20, 40), (50, 60), (80, 40), (110, 60).
json Wave() {
  // Ten poles of order 4 need 14 knots. The interior knots are triple, so every third pole is a
  // node on the curve. The node (50, 60) has its handles 10 to each side at the same height, which
  // makes it smooth.
  return {{"id", 1},
          {"kind", "bspline"},
          {"owner", 0},
          {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
          {"geometry",
           {{"form", 1},
            {"order", 4},
            {"knots", {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}},
            {"poles", {{20, 40}, {30, 50}, {40, 60}, {50, 60}, {60, 60}, {70, 40}, {80, 40}, {90, 40}, {100, 50},
                       {110, 60}}}}}};
}

// The select tool runs, the wave was picked at its node (50, 60), a smooth one.
class CurveModifyCommandTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    std::string error;
    // The document must hold the wave before the script runs, or the click would find nothing to
    // pick.
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", {Wave()}}, {"nextId", 100}}, &error))
        << error;
    // Run returns an empty string on success and otherwise a text that the assertion prints.
    ASSERT_EQ(Run(std::string(kView) + "run NWArrow2d_Command\nmove 50 60\nclick 50 60\nwait 1\n"), "");
  }
  void TearDown() override {
    // Cleared before the base class tears down, so a failure that was set but not used up cannot
    // strike there or in the next test.
    host::ClearInjectedFailures();
    PlacementScriptTest::TearDown();
  }

  static ZSectionDlg* Shown(UINT templateId) {
    for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
      // A section can exist while hidden, so the template number alone does not show that the user
      // sees it.
      if (section->GetTemplateId() == templateId && IsWindowVisible(section->GetSafeHwnd())) return section;
    }
    return nullptr;
  }
  static HWND Button(int id) {
    ZSectionDlg* panel = Shown(kCurveRibbon);
    // Null while the curve ribbon is hidden, which is why tests assert Shown before they ask about
    // buttons.
    return panel != nullptr ? panel->GetDlgItem(id) : nullptr;
  }
  static bool Checked(int id) { return SendMessage(Button(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // Which of the radio groups' buttons are checked, in panel order.
  static std::vector<int> CheckedButtons() {
    std::vector<int> checked;
    // The fixed order of this list is also the order that the expected vectors must follow.
    for (const int id : {kCurveOpenButton, kCurveClosedButton, kCurveSmoothButton, kCurveTangentButton,
                         kCurveCornerButton}) {
      if (Checked(id)) checked.push_back(id);
    }
    return checked;
  }
  bool CurveIsClosed() {
    const json poles = Elements("bspline").front()["poles"];
    // The first and last pole must be equal exactly, with no tolerance; the wave starts at (20,
    // 40) and ends at (110, 60).
    return poles.front() == poles.back();
  }
};

TEST_F(CurveModifyCommandTest, ThePanelShowsTheOpenCurveAndThePickedNodesContinuity) {
  ASSERT_NE(Shown(kCurveRibbon), nullptr);
  EXPECT_NE(Shown(kOpenStyleRibbon), nullptr);
  EXPECT_EQ(CheckedButtons(), (std::vector<int>{kCurveOpenButton, kCurveSmoothButton}));
  // The picked node is the second of four, so it has a neighbour on both sides.
  EXPECT_TRUE(IsWindowEnabled(Button(kCurvePreviousNodeButton)));
  EXPECT_TRUE(IsWindowEnabled(Button(kCurveNextNodeButton)));
}

TEST_F(CurveModifyCommandTest, ClosedSwapsTheStyleRibbonAndTheCurveIsClosed) {
  ASSERT_EQ(Run("press 1217\n"), "");
  // Checked before any wait: the ribbon swap belongs to the press itself and not to the idle
  // refresh.
  EXPECT_NE(Shown(kClosedStyleRibbon), nullptr);
  EXPECT_EQ(Shown(kOpenStyleRibbon), nullptr);
  ASSERT_EQ(Run("wait 1\n"), "");
  EXPECT_EQ(CheckedButtons(), (std::vector<int>{kCurveClosedButton, kCurveSmoothButton}))
      << "the idle refresh keeps the closed state";
  EXPECT_TRUE(CurveIsClosed());
}

TEST_F(CurveModifyCommandTest, TheButtonOfTheStateShownChangesNothing) {
  const json before = Elements("bspline").front();
  ASSERT_EQ(Run("press 1210\npress 1263\nwait 1\n"), "");
  EXPECT_EQ(CheckedButtons(), (std::vector<int>{kCurveOpenButton, kCurveSmoothButton}))
      << "a second click leaves each pressed";
  // Comparing the whole saved element also catches a change in knots or style, not just in the
  // poles.
  EXPECT_EQ(Elements("bspline").front(), before);
}

TEST_F(CurveModifyCommandTest, ARefusedReportShowsTheCurveAsItIs) {
  host::FailCall("IZCommandManager::SendNotify", E_FAIL);
  ASSERT_EQ(Run("press 1217\n"), "");
  // No wait comes before this, so the refused press itself must set the buttons back.
  EXPECT_EQ(CheckedButtons(), (std::vector<int>{kCurveOpenButton, kCurveSmoothButton}));
  EXPECT_NE(Shown(kOpenStyleRibbon), nullptr);
  EXPECT_FALSE(CurveIsClosed());

  host::FailCall("IZCommandManager::SendNotify", E_FAIL);
  // The same refusal for the node's continuity, this time also across an idle refresh.
  ASSERT_EQ(Run("press 1273\nwait 1\n"), "");
  EXPECT_EQ(CheckedButtons(), (std::vector<int>{kCurveOpenButton, kCurveSmoothButton}));
}

TEST_F(CurveModifyCommandTest, ASelectionWithoutAPickedNodeDisablesTheNodeSteps) {
  // Selecting by id gives a curve without a picked node, so there is nothing to step from.
  ASSERT_EQ(Run("deselect\nselect 1\nwait 1\n"), "");
  ASSERT_NE(Shown(kCurveRibbon), nullptr);
  EXPECT_FALSE(IsWindowEnabled(Button(kCurvePreviousNodeButton)));
  EXPECT_FALSE(IsWindowEnabled(Button(kCurveNextNodeButton)));
}

TEST_F(CurveModifyCommandTest, ThePanelComesBackAfterTheSelectToolWasSuspended) {
  ASSERT_EQ(Run("run SheetsTypeToggle\n"), "");
  ASSERT_NE(Shown(kCurveRibbon), nullptr);
  // A visible panel is not enough: the press shows that its buttons reach the handle object again.
  ASSERT_EQ(Run("press 1273\nwait 1\n"), "");
  EXPECT_EQ(CheckedButtons(), (std::vector<int>{kCurveOpenButton, kCurveCornerButton}))
      << "the handle object took the corner, so the idle refresh keeps it";
}

TEST_F(CurveModifyCommandTest, ARightClickOffersTheCurvesMenu) {
  // Cleared so that the first menu in the trace is the one from this click.
  trace_.Clear();
  ASSERT_EQ(Run("rclick 50 60\n"), "");
  const std::vector<std::string> menus = trace_.TextsOf("menu");
  ASSERT_FALSE(menus.empty());
  EXPECT_EQ(menus.front(), "8002/2");
}

TEST_F(CurveModifyCommandTest, ANodeCommandShowsThePanelWithEveryButtonDisabled) {
  ASSERT_EQ(Run("run InsertNodeOnCurve_Command\nwait 1\n"), "");
  ASSERT_NE(Shown(kCurveRibbon), nullptr);
  EXPECT_NE(Shown(kOpenStyleRibbon), nullptr);
  // The disabled buttons still show the state of the curve.
  EXPECT_TRUE(Checked(kCurveOpenButton));
  for (const int id : {kCurveOpenButton, kCurveClosedButton, kCurveSmoothButton, kCurveTangentButton,
                       kCurveCornerButton, kCurvePreviousNodeButton, kCurveNextNodeButton}) {
    EXPECT_FALSE(IsWindowEnabled(Button(id))) << id;
  }
}

}  // namespace

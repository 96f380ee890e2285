// The select tool as the user drives it through host-program statements:
// each row of its state table, the selection it keeps in step with the
// host's select set, and its life as the view's default command.
#include "editing/nw_arrow_command.h"

#include <gtest/gtest.h>

#include "framework/create/create_elements.h"
#include "framework/modify/sk_modify.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "tests/editing/select_tool_fixture.h"

namespace {

// Checks the select tool from two sides: first its state table directly, then its behaviour under
// scripted mouse and key input. The scripted tests file lines at known coordinates, run
// statements, and compare the tool's state with the view's select set and with the elements its
// service holds handles for. Those two counts have to agree after clicks, fences, statements and
// command changes. Several tests stop between press and release, because the tool's state during a
// drag can be seen only there.
TEST(SelectToolStateTable, PressesAreFoundByTheirBitsAndWholeStatesByValue) {
  struct Case {
    int state;
    MoveAction move;
    ReleaseAction release;
  };
  const Case cases[] = {
      {kToolHandleDrag, MoveAction::kStepHandles, ReleaseAction::kDropHandle},
      {kToolFenceDrag, MoveAction::kStretchFence, ReleaseAction::kTakeFence},
      {kToolBodyDrag, MoveAction::kStepBody, ReleaseAction::kDropBody},
      {kToolBlocked, MoveAction::kNothing, ReleaseAction::kPassOn},
      {kToolReady, MoveAction::kHover, ReleaseAction::kPassOn},
      {kToolCreated, MoveAction::kHover, ReleaseAction::kPassOn},
      {kToolReady | kPressedBit | kEmptyBit, MoveAction::kHover, ReleaseAction::kClearSelection},
      {kPressedBit | kRightEmptyBit, MoveAction::kHover, ReleaseAction::kClearSelection},
      {kToolReady | kPressedBit | kBodyBit, MoveAction::kHover, ReleaseAction::kClickElement},
      // A right press with Shift on an element is no body drag.
      {kPressedBit | kBodyBit, MoveAction::kHover, ReleaseAction::kClickElement},
      {kToolBlocked | kPressedBit | kEmptyBit, MoveAction::kHover, ReleaseAction::kClearSelection},
  };
  for (const Case& row : cases) {
    // Press bits outrank the state they are combined with: kToolBlocked alone passes a release on,
    // but with kPressedBit and kEmptyBit added it clears the selection.
    EXPECT_EQ(SelectToolStateOf(row.state).onMove, row.move) << row.state;
    EXPECT_EQ(SelectToolStateOf(row.state).onRelease, row.release) << row.state;
  }
}


TEST_F(SelectToolTest, AHandleDragStepsWithEveryMoveAndEndsAtTheRelease) {
  IUnknown* line = FileLine({10, 10}, {50, 10});
  // The first click selects the line and so gives it handles; the second press then takes the
  // handle at its start point (10, 10).
  ASSERT_EQ(Run("move 30 10\nclick 30 10\ndown 10 10\nmove 10 30\n"), "");
  EXPECT_EQ(tool_->state(), kToolHandleDrag);
  // Read while the button is still down, so the line itself has to change during the drag and not
  // only at the release.
  EXPECT_NEAR(StartOf(line).y, 30, 1e-9) << "the end follows the pointer";
  ASSERT_EQ(Run("up 10 30\n"), "");
  EXPECT_EQ(tool_->state(), kToolReady);
  EXPECT_EQ(tool_->service().CountElements(), 1);
}

TEST_F(SelectToolTest, AFenceFromEmptySpaceSelectsWhatLiesInsideAtTheRelease) {
  FileLine({10, 10}, {30, 10});
  FileLine({10, 20}, {80, 20});
  // The fence spans (5, 5) to (40, 30). The first line ends at x = 30 and lies inside; the second
  // runs on to x = 80 and is only crossed, which the initial inside mode does not take.
  ASSERT_EQ(Run("down 5 5\nmove 40 30\n"), "");
  EXPECT_EQ(tool_->state(), kToolFenceDrag);
  // Stretching the fence must leave the select set alone; the selection is made at the release.
  EXPECT_EQ(Selected(), 0);
  ASSERT_EQ(Run("up 40 30\n"), "");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(tool_->service().CountElements(), 1);
  EXPECT_EQ(tool_->state(), kToolReady);
}

TEST_F(SelectToolTest, ABodyDragMovesTheSelectionOnceByTheWayDragged) {
  IUnknown* line = FileLine({10, 10}, {50, 10});
  // The way from press to release is (5, 20), which takes the start from (10, 10) to (15, 30).
  // Adding the way from the press at each move would count (0, 10) as well and end at y = 40.
  ASSERT_EQ(Run("move 30 10\nclick 30 10\ndown 30 10\nmove 30 20\nmove 35 30\n"), "");
  EXPECT_EQ(tool_->state(), kToolBodyDrag);
  ASSERT_EQ(Run("up 35 30\n"), "");
  EXPECT_NEAR(StartOf(line).x, 15, 1e-9);
  EXPECT_NEAR(StartOf(line).y, 30, 1e-9);
  EXPECT_EQ(tool_->state(), kToolReady);
}

// The line's handle object takes its body a little farther out than the
// picker picks: such a press drags the line instead of starting a fence.
TEST_F(SelectToolTest, APressTheHandleObjectTakesAsABodyMovesThatElement) {
  IUnknown* line = FileLine({10, 10}, {50, 10});
  // The press is 3 above the line, and the drag of 10 upwards takes the line from y = 10 to y =
  // 20.
  ASSERT_EQ(Run("move 30 10\nclick 30 10\ndrag 30 13 30 23\n"), "");
  EXPECT_NEAR(StartOf(line).y, 20, 1e-9);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(SelectToolTest, AFailedPressBlocksHoverUntilTheNextPress) {
  FileLine({10, 10}, {50, 10});
  // Makes the press on the line fail inside the tool. The script statement still succeeds; the
  // failure shows in the tool's state.
  host::FailCall("MarkAssocObjectModified", E_FAIL, -1);
  ASSERT_EQ(Run("move 30 10\ndown 30 10\n"), "");
  EXPECT_EQ(tool_->state(), kToolBlocked);
  host::ClearInjectedFailures();
  // Drops the cursors set before the block, so that the empty list below speaks for the blocked
  // time alone.
  trace_.Clear();
  ASSERT_EQ(Run("move 35 10\nwait 700\n"), "");
  EXPECT_TRUE(Cursors().empty()) << "no feedback while blocked";
  // Releasing the failed press comes first; the new press then works normally and selects the
  // line.
  ASSERT_EQ(Run("up 35 10\nmove 30 10\nclick 30 10\n"), "");
  EXPECT_EQ(tool_->state(), kToolReady);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(SelectToolTest, APauseOverTwoCandidatesShowsTheSeveralCandidatesCursorOfTheZone) {
  // The two diagonals cross at (30, 30), so both are candidates there, while at (10, 10) only the
  // first one is near.
  FileLine({10, 10}, {50, 50});
  FileLine({10, 50}, {50, 10});
  ASSERT_EQ(Run("move 30 30\nwait 700\n"), "");
  EXPECT_EQ(Cursors().back(), "2D.RSL#1039");
  ASSERT_EQ(Run("move 10 10\nwait 700\n"), "");
  EXPECT_EQ(Cursors().back(), "2D.RSL#1022") << "one candidate: the pick cursor again";
}

TEST_F(SelectToolTest, APressOnEmptySpaceClearsTheSelectionAndItsHandles) {
  FileLine({10, 10}, {50, 10});
  for (const char* press : {"click 200 200\n", "rclick 200 200\n"}) {
    // The selection is made anew for each button, since the press before has emptied it.
    ASSERT_EQ(Run("move 30 10\nclick 30 10\n"), "");
    ASSERT_EQ(tool_->service().CountElements(), 1);
    ASSERT_EQ(Run(std::string("move 200 200\n") + press), "");
    EXPECT_EQ(Selected(), 0) << press;
    EXPECT_EQ(tool_->service().CountElements(), 0) << press;
  }
}

TEST_F(SelectToolTest, AClickOnOneOfSeveralSelectedElementsKeepsItAlone) {
  IUnknown* first = FileLine({10, 10}, {50, 10});
  FileLine({10, 40}, {50, 40});
  // The fence from (5, 5) to (60, 45) encloses both lines, so the click below starts from a
  // selection of two.
  ASSERT_EQ(Run("drag 5 5 60 45\n"), "");
  ASSERT_EQ(Selected(), 2);
  ASSERT_EQ(Run("move 30 10\nclick 30 10\n"), "");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(application_->view().selectSet().Contains(first), S_OK);
}

TEST_F(SelectToolTest, ShiftClicksAddAndTakeOffOnlyTheElementClicked) {
  IUnknown* first = FileLine({10, 10}, {50, 10});
  IUnknown* second = FileLine({10, 40}, {50, 40});
  ASSERT_EQ(Run("move 30 10\nclick 30 10\nhold shift\nmove 30 40\nclick 30 40\n"), "");
  EXPECT_EQ(Selected(), 2) << "added, not toggled off at its own release";
  // The second Shift click meets an element that is already selected and takes it off, leaving the
  // first one untouched.
  ASSERT_EQ(Run("click 30 40\nrelease shift\n"), "");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(application_->view().selectSet().Contains(first), S_OK);
  EXPECT_EQ(application_->view().selectSet().Contains(second), S_FALSE);
}

TEST_F(SelectToolTest, ASelectionChangeFromOutsideIsTheServicesAndNoMouseActivateAnswer) {
  // Preset to a value other than 0, so the check below shows that the notification's answer was
  // really written.
  LRESULT answer = 7;
  ASSERT_EQ(application_->SendNotify(0, application_->document().Unknown(), application_->view().Unknown(),
                                     kSelectionReplacedNotification, 0, 0, &answer),
            S_OK);
  EXPECT_EQ(answer, 0);
}

TEST_F(SelectToolTest, WithTheHandlesHiddenAReleaseSetsTheIdleCursorAgain) {
  FileLine({10, 10}, {50, 10});
  ASSERT_EQ(Run("move 30 10\nclick 30 10\nmove 10 10\n"), "");
  ASSERT_EQ(Cursors().back(), "IDC_CROSS") << "over a handle";
  LRESULT answer = 0;
  constexpr UINT kHideHandles = 1125;
  // Hides the handles while the last cursor set is still the cross, so the final check needs the
  // idle cursor to be set again afterwards.
  ASSERT_EQ(application_->SendNotify(0, application_->document().Unknown(), application_->view().Unknown(),
                                     kHideHandles, 0, 0, &answer),
            S_OK);
  ASSERT_EQ(Run("click 80 80\n"), "");
  EXPECT_EQ(Cursors().back(), "2D.RSL#1022");
}

TEST_F(SelectToolTest, SelectAndDeselectStatementsReSynchroniseTheTool) {
  FileLine({10, 10}, {50, 10});
  FileLine({10, 40}, {50, 40});
  ASSERT_EQ(Run("select 1 2\n"), "");
  EXPECT_EQ(tool_->service().CountElements(), 2);
  // Both lines are served by one handle object, so this count stays at 1 while the element count
  // is 2.
  EXPECT_EQ(tool_->service().handleObjectCount(), 1);
  // A select statement replaces the selection: with element 1 still selected, the count would stay
  // at 2.
  ASSERT_EQ(Run("select 2\n"), "");
  EXPECT_EQ(tool_->service().CountElements(), 1);
  ASSERT_EQ(Run("deselect\n"), "");
  EXPECT_EQ(tool_->service().CountElements(), 0);
}

// The line command empties the select set as it starts: the tool, resumed,
// holds no handles of what left it.
TEST_F(SelectToolTest, AnotherCommandSuspendsTheToolWhichFollowsTheSelectSetWhenResumed) {
  FileLine({10, 10}, {50, 10});
  ASSERT_EQ(Run("move 30 10\nclick 30 10\nrun Line_Command\n"), "");
  EXPECT_NE(application_->commands().Running(), tool_->CommandInterface());
  ASSERT_EQ(Run("key ESC\n"), "");
  EXPECT_EQ(application_->commands().Running(), tool_->CommandInterface());
  // Compared with the select set and not with a fixed number, because the rule is that the two
  // agree once the tool is resumed.
  EXPECT_EQ(tool_->service().CountElements(), Selected());
  // The line command drops the first selection as it starts, so the one element found at the end
  // comes from the second select, made while the tool was suspended.
  ASSERT_EQ(Run("select 1\nrun Line_Command\nselect 1\nkey ESC\n"), "");
  EXPECT_EQ(tool_->service().CountElements(), 1) << "selected while the other command ran";
}

TEST_F(SelectToolTest, CancellingTheToolEmptiesTheSelectionAndStartsItAfresh) {
  FileLine({10, 10}, {50, 10});
  ASSERT_EQ(Run("move 30 10\nclick 30 10\n"), "");
  ASSERT_EQ(application_->CancelCommand(), S_OK);
  // As the default command, the same tool object is running again after the cancel, now with
  // nothing selected.
  EXPECT_EQ(application_->commands().Running(), tool_->CommandInterface());
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(tool_->service().CountElements(), 0);
  EXPECT_EQ(tool_->state(), kToolReady);
}

TEST_F(SelectToolTest, TheRibbonsButtonsSetThePickAndFenceModes) {
  EXPECT_EQ(tool_->pickMode(), kPickMembers);
  EXPECT_EQ(tool_->fenceMode(), kFenceInside);
  // 1108 changes the fence mode and 1094 the pick mode; the second press must leave the first
  // one's result in place.
  ASSERT_EQ(Run("press 1108\npress 1094\n"), "");
  EXPECT_EQ(tool_->fenceMode(), kFenceCrossing);
  EXPECT_EQ(tool_->pickMode(), kPickTopLevel);
}

}  // namespace

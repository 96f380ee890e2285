// The modify base under the host's calls: no association step of its own
// while active, the order in which deactivation lets go, the intent zone,
// the Delete key, the modifier keys, the notifications around a change and
// the host's notice that the selection was replaced.
#include <gtest/gtest.h>

#include "catalogue/class_ids.h"
#include "framework/locate/view_conversions.h"
#include "framework/preferences/relation_prefs.h"
#include "host/comkit/create_instance.h"
#include "host/solverlink/constraint_session.h"
#include "host/zassoc/steps.h"
#include "platform/trace.h"
#include "platform/win32/hooks.h"
#include "platform/win32/messages.h"
#include "tests/framework/modify_fixture.h"
#include "tests/framework/command_class_factory.h"

namespace {

constexpr LPARAM kDown = 1;
// As in the lParam of a Win32 key message: bit 31 says the key is being released, bit 30 that it
// was down before, and the low word is a repeat count of one.
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001u);

// A key as the host program presses it: the hooks first; true when eaten.
bool Press(int key) {
  // The key state is set before the hooks run, so code that asks for it during the press finds the
  // key held. Only the answer to the press is returned; what the hooks say to the release is
  // dropped.
  platform::SetKeyDown(key, true);
  const bool eaten = platform::FeedKeyboardHooks(static_cast<WPARAM>(key), kDown);
  platform::SetKeyDown(key, false);
  platform::FeedKeyboardHooks(static_cast<WPARAM>(key), kUp);
  return eaten;
}

// The bracket count is compared with what was open beforehand, not just with zero. With outer 1,
// BeginAssocStep leaves one step open and the count must still read 1 after Activate and after
// Deactivate; a step the command kept for itself would make it 2.
TEST_F(ModifyTest, WhileActiveTheCommandHoldsNoStepAndDeactivationLeavesTheBracketsEven) {
  ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Modify"),
            S_OK);
  for (const int outer : {0, 1}) {
    if (outer != 0) BeginAssocStep();
    ASSERT_EQ(command()->Activate(3), S_OK);
    EXPECT_EQ(StepsOpen(), outer) << "outer steps " << outer;
    ASSERT_EQ(command()->Deactivate(3), S_OK);
    EXPECT_EQ(StepsOpen(), outer) << "outer steps " << outer;
    if (outer != 0) EndAssocStep();
  }
}

// The log fixes the order of letting go: inference first, then the selection, then the recompute
// and the prompt. The recompute count is taken after Start, so that only what Deactivate adds is
// measured.
TEST_F(ModifyTest, DeactivationForgetsTheInferenceLetsTheSelectionGoAndRecomputesOutsideItsStep) {
  Start();
  const int before = Recomputes();
  ASSERT_EQ(command()->Deactivate(3), S_OK);
  // The root clears the prompt once more as the base deactivates.
  EXPECT_EQ(log_, (CallLog{"ResetInference", "ReleaseSelection", "Recompute", "ClearPrompt", "ClearPrompt"}));
  EXPECT_EQ(Recomputes(), before + 1) << "the recompute runs at once, not after a step";
  EXPECT_EQ(StepsOpen(), 0);
}

// ReleaseSelection is scripted to fail, and the log then lacks Recompute and one of the two
// ClearPrompt entries of a normal deactivation. The clean-up that does not depend on the selection
// must still happen: no step stays open and neither key is eaten afterwards.
TEST_F(ModifyTest, AFailedReleaseIsReturnedButTheHooksRibbonsAndStepStillGo) {
  Start();
  command_->failures["ReleaseSelection"] = E_FAIL;
  EXPECT_EQ(command()->Deactivate(3), E_FAIL);
  EXPECT_EQ(log_, (CallLog{"ResetInference", "ReleaseSelection", "ClearPrompt"})) << "only the root's prompt clearing";
  EXPECT_EQ(StepsOpen(), 0);
  EXPECT_FALSE(Press(VK_ESCAPE)) << "the Esc hook must not outlive the command";
  EXPECT_FALSE(Press(VK_DELETE)) << "nor the Delete hook";
}

// One command is initialized once and activated twice with different preferences, 4 and then 9
// pixels. A zone read in Initialize, or kept from the first activation, would fail in the second
// round.
TEST_F(ModifyTest, TheIntentZoneIsReadInWorldUnitsAtEachActivation) {
  ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Modify"),
            S_OK);
  for (const LONG pixels : {4, 9}) {
    ASSERT_EQ(SkRelationPrefs().SetIntentZone(pixels), S_OK);
    ASSERT_EQ(command()->Activate(3), S_OK);
    double expected = 0.0;
    ASSERT_EQ(ConvertPixelsToWorldQI(application_->view().Unknown(), static_cast<int>(pixels), &expected), S_OK);
    // Guards the comparison below, which would also hold if both conversions had given zero.
    EXPECT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(command_->intentZone(), expected) << pixels << " pixels";
    command()->Deactivate(3);
  }
}

// GetInfo is asked before Start because it needs no active command. Idle is asked after it, since
// a suspended command's idle call is withheld and answers S_OK, which is 0 and not 1.
TEST_F(ModifyTest, TheInfoSaysInteractiveBesideTheSelectToolAndIdleAnswersOne) {
  LONG kind = 0;
  LONG other = 0;
  EXPECT_EQ(command()->GetInfo(&kind, &other), S_OK);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(command()->GetInfo(nullptr, &other), E_INVALIDARG);
  EXPECT_EQ(command()->GetInfo(&kind, nullptr), E_INVALIDARG);
  Start();
  EXPECT_EQ(command()->Idle(0), 1);
}

// Uses SkModify itself, because ScriptedModify overrides the first three hooks and would hide the
// defaults. The object is given up by releasing its command interface, not by delete.
TEST(ModifyDefaultsTest, TheHooksSubclassesFillInAnswerNotImplementedAndThereIsNoContextMenu) {
  auto* bare = new SkModify;
  Point3d point{};
  LONG flags = 0;
  EXPECT_EQ(bare->LoadFromSelection(), E_NOTIMPL);
  EXPECT_EQ(bare->Reset(), E_NOTIMPL);
  EXPECT_EQ(bare->ReleaseSelection(), E_NOTIMPL);
  EXPECT_EQ(bare->GetDynamicPoint(0, &point, &flags), E_NOTIMPL);
  EXPECT_EQ(bare->SetDynamicPoint(0, &point), E_NOTIMPL);
  EXPECT_EQ(bare->GetContextMenuIndex(), -1);
  bare->CommandInterface()->Release();
}

class ModifyDeleteKeyTest : public ModifyTest {
 protected:
  // The class object is registered under the delete command's class id, so that pressing Delete
  // can create a command without the real one. The cookie is what CoRevokeClassObject needs to
  // take the registration back.
  void SetUp() override {
    ModifyTest::SetUp();
    ASSERT_EQ(CoRegisterClassObject(catalogue::CLSID_SkDeleteCmd, deleteCommand_->Unknown(), CLSCTX_INPROC_SERVER,
                                    0, &cookie_),
              S_OK);
  }
  void TearDown() override {
    CoRevokeClassObject(cookie_);
    ModifyTest::TearDown();
  }
  // Plain command targets stand for the delete command.
  host::ComPtr<CommandClassFactory<ZMsgTarget>> deleteCommand_ = CommandClassFactory<ZMsgTarget>::Create();
  DWORD cookie_ = 0;
};

TEST_F(ModifyDeleteKeyTest, DeleteAsTheFirstKeyStartsTheDeleteCommandAndAnyOtherKeyFirstDisablesThat) {
  Start();
  {
    platform::TraceRecorder recorder;
    EXPECT_TRUE(Press(VK_DELETE));
    EXPECT_EQ(recorder.TextsOf("command"), (std::vector<std::string>{"stop Select", "start command"}));
  }
  // A fresh activation is needed for the letter to be the first key. The letter itself is not
  // eaten, yet it ends the shortcut for the Delete that follows.
  command()->Deactivate(3);
  Start();
  EXPECT_FALSE(Press('A'));
  EXPECT_FALSE(Press(VK_DELETE)) << "a letter pressed first ends the Delete shortcut";
}

TEST_F(ModifyTest, ShiftAndCtrlAreHeldBetweenTheirKeyMessagesAndEscStillEndsTheCommand) {
  Start();
  Send(WM_KEYDOWN, VK_SHIFT);
  Send(WM_KEYDOWN, VK_CONTROL);
  EXPECT_EQ(command_->shiftDown(), 1);
  EXPECT_EQ(command_->ctrlDown(), 1);
  // Shift goes up while Ctrl is still held, which shows that the two flags are kept apart.
  Send(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(command_->shiftDown(), 0);
  EXPECT_EQ(command_->ctrlDown(), 1);
  Send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(command_->ctrlDown(), 0);
  platform::TraceRecorder recorder;
  Send(WM_KEYUP, VK_ESCAPE);
  EXPECT_EQ(recorder.TextsOf("command"), std::vector<std::string>{"cancel Select"});
}

// DirtyState makes all the checked fields non-zero first, so StateIsClear cannot pass merely
// because nothing had been set.
TEST_F(ModifyTest, ResetStateClearsTheEditsStateThenForgetsTheInferenceAndReadsTheSelection) {
  Start();
  command_->DirtyState();
  EXPECT_EQ(command_->ResetState(), S_OK);
  EXPECT_TRUE(command_->StateIsClear());
  EXPECT_EQ(log_, (CallLog{"ResetInference", "LoadFromSelection"}));

  log_.clear();
  command_->failures["ResetInference"] = E_FAIL;
  EXPECT_EQ(command_->ResetState(), E_FAIL);
  EXPECT_EQ(log_, CallLog{"ResetInference"}) << "no selection is read after a failed reset";
  // S_OK lets the inference hook succeed again, so the call gets as far as LoadFromSelection. Its
  // different error code shows which of the two hooks the answer came from.
  command_->failures["ResetInference"] = S_OK;
  command_->failures["LoadFromSelection"] = E_OUTOFMEMORY;
  EXPECT_EQ(command_->ResetState(), E_OUTOFMEMORY);
}

// The last two log entries come from the scripted Reset, which goes on to ResetState. When the
// release fails, the message is still answered with 0, so the failure shows only in the log ending
// there.
TEST_F(ModifyTest, AReplacedSelectionTellsTheSolverSessionAndRestartsOnTheNewOne) {
  Start();
  const int notices = host::ConstraintSessionSelectionChanges();
  EXPECT_EQ(Send(kSelectionReplacedNotification), 0);
  EXPECT_EQ(host::ConstraintSessionSelectionChanges(), notices + 1);
  EXPECT_EQ(log_, (CallLog{"ReleaseSelection", "Reset", "ResetInference", "LoadFromSelection"}));

  log_.clear();
  command_->failures["ReleaseSelection"] = E_FAIL;
  EXPECT_EQ(Send(kSelectionReplacedNotification), 0);
  EXPECT_EQ(log_, CallLog{"ReleaseSelection"}) << "what was not let go is not reloaded";
}

TEST_F(ModifyTest, AChangeHidesTheSelectToolsHandlesAndShowsThemAgainAfterReportingIt) {
  Start();
  toolLog_.clear();
  EXPECT_EQ(command_->NotifyChangeBegin(), S_OK);
  EXPECT_EQ(toolLog_, CallLog{"select tool: 1128 0"});
  toolLog_.clear();
  EXPECT_EQ(command_->NotifyChangeEnd(), S_OK);
  EXPECT_EQ(toolLog_, (CallLog{"select tool: 1129 0", "select tool: 1128 1"}));

  toolLog_.clear();
  host::FailCall("IZCommandManager::SendNotify", E_ACCESSDENIED);
  EXPECT_EQ(command_->NotifyChangeEnd(), E_ACCESSDENIED);
  EXPECT_EQ(toolLog_, CallLog{"select tool: 1128 1"}) << "the handles come back after a failed report";
}

}  // namespace

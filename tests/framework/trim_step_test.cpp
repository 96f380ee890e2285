// The trim base's step machine: which of preview, solve from values, commit
// and continue each state of the picks leads to, the latch that waits for
// typed values, failures that stop a step, the right button that starts
// over, and Restart.
#include <gtest/gtest.h>

#include "platform/win32/messages.h"
#include "tests/framework/trim_fixture.h"

namespace {

// The cases follow one pattern. A preview is made when the input is ready or solvable and none is
// shown; a shown preview with ready input but no solution is solved from values instead. Then
// comes Commit if ready, solvable and entered all hold, otherwise ContinueStep, and the prompt is
// last.
TEST_F(TrimTest, EachStateOfThePicksLeadsToItsHooksInOrder) {
  struct Case {
    const char* name;
    int ready, solvable, previewShown, entered;
    CallLog hooks;
  };
  const Case cases[] = {
      {"nothing picked", 0, 0, 0, 0, {"IsReady", "CanSolve(0)", "ContinueStep", "ShowStepPrompt"}},
      {"ready without a solution: a first preview", 1, 0, 0, 0,
       {"IsReady", "CanSolve(1)", "Preview", "ContinueStep", "ShowStepPrompt"}},
      {"ready without a solution, previewed: solved from values", 1, 0, 1, 0,
       {"IsReady", "CanSolve(1)", "SolveFromValues", "ContinueStep", "ShowStepPrompt"}},
      {"solvable before everything is picked: previewed", 0, 1, 0, 0,
       {"IsReady", "CanSolve(0)", "Preview", "ContinueStep", "ShowStepPrompt"}},
      {"solved but values not entered: continues", 1, 1, 1, 0,
       {"IsReady", "CanSolve(1)", "ContinueStep", "ShowStepPrompt"}},
      {"solved and entered: commits", 1, 1, 1, 1, {"IsReady", "CanSolve(1)", "Commit", "ShowStepPrompt"}},
      {"solved and entered at the first step: previews, then commits", 1, 1, 0, 1,
       {"IsReady", "CanSolve(1)", "Preview", "Commit", "ShowStepPrompt"}},
  };
  for (const Case& each : cases) {
    command_->ready = 0;
    command_->solvable = 0;
    // The preview of the previous case goes first, since Preview would overwrite the pointer and
    // leak the element.
    command_->ReleasePreview();
    if (each.previewShown) command_->Preview();
    command_->ready = each.ready;
    command_->solvable = each.solvable;
    command_->SetValuesEntered(each.entered);
    // The preparation above logs its own ReleasePreview and Preview calls, which must not count as
    // the step's.
    log_.clear();
    EXPECT_EQ(command_->ProcessStep(), S_OK) << each.name;
    EXPECT_EQ(log_, each.hooks) << each.name;
  }
  command_->ReleasePreview();
}

// Ready without a solution sets the latch, and only input that is not ready clears it. It
// therefore stays 1 at {1, 1} in the third step, but is 0 at {1, 1} in the last, because {0, 1}
// cleared it just before and solvable input does not set it.
TEST_F(TrimTest, ReadyInputWithoutASolutionWaitsForValuesUntilThePicksAreIncomplete) {
  struct Step {
    int ready, solvable, waiting;
  };
  const Step steps[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0}};
  for (const Step& step : steps) {
    command_->ready = step.ready;
    command_->solvable = step.solvable;
    command_->ProcessStep();
    EXPECT_EQ(command_->waitingForValues(), step.waiting) << "ready " << step.ready << ", solvable " << step.solvable;
  }
  command_->ReleasePreview();
}

TEST_F(TrimTest, AFailedPreviewOrSolveShowsThePromptAndIsReturnedWithoutGoingOn) {
  command_->ready = 1;
  command_->failures["Preview"] = E_OUTOFMEMORY;
  EXPECT_EQ(command_->ProcessStep(), E_OUTOFMEMORY);
  EXPECT_EQ(log_, (CallLog{"IsReady", "CanSolve(1)", "Preview", "ShowStepPrompt"}));
  EXPECT_FALSE(command_->hasPreview());

  command_->failures.erase("Preview");
  // The preview is made directly, so that the next step finds one shown and goes on to
  // SolveFromValues.
  command_->Preview();
  command_->failures["SolveFromValues"] = E_FAIL;
  log_.clear();
  EXPECT_EQ(command_->ProcessStep(), E_FAIL);
  EXPECT_EQ(log_, (CallLog{"IsReady", "CanSolve(1)", "SolveFromValues", "ShowStepPrompt"}));
  command_->ReleasePreview();
}

TEST_F(TrimTest, CommitAndContinueAnswersDoNotStopTheStep) {
  command_->ready = 1;
  command_->solvable = 1;
  // S_FALSE is a success code, so the fixture still creates the preview and the step goes on to
  // ContinueStep, whose failure is not passed on.
  command_->failures["Preview"] = S_FALSE;
  command_->failures["ContinueStep"] = E_FAIL;
  EXPECT_EQ(command_->ProcessStep(), S_FALSE) << "the preview's answer is the step's";
  command_->SetValuesEntered(1);
  command_->failures["Commit"] = E_FAIL;
  // The preview is now held, so Preview is not called again and its scripted S_FALSE plays no
  // part; the S_OK shows that Commit's failure is dropped.
  EXPECT_EQ(command_->ProcessStep(), S_OK);
  EXPECT_EQ(log_.back(), "ShowStepPrompt");
  command_->ReleasePreview();
}

TEST_F(TrimTest, RestartForgetsTheStepAndTheLocatedElements) {
  // Ready without a solution sets the waiting latch and makes a preview. With the three setters
  // below, every state checked after Restart is non-zero beforehand.
  command_->ready = 1;
  command_->ProcessStep();
  command_->SetValuesEntered(1);
  command_->SetStepState(1, 1);
  command_->SetStrokeUnderWay(1);
  // The preview pointer is cleared, not released: whoever restarts has let
  // the preview go first.
  command_->ReleasePreview();
  log_.clear();
  EXPECT_EQ(command_->Restart(), S_OK);
  EXPECT_EQ(log_, (CallLog{"Restart", "ClearLocated"}));
  EXPECT_EQ(command_->waitingForValues(), 0);
  EXPECT_EQ(command_->valuesEntered(), 0);
  EXPECT_TRUE(command_->stepStateClear());
  EXPECT_EQ(command_->strokeUnderWay(), 0);
  EXPECT_FALSE(command_->hasPreview());
}

TEST_F(TrimTest, TheRightButtonDropsThePreviewAndStartsOver) {
  Start();
  command_->ready = 1;
  command_->ProcessStep();
  ASSERT_TRUE(command_->hasPreview());
  // The handler ends by running a step of its own; with ready back at 0 that step takes the
  // nothing-picked path and makes no new preview.
  command_->ready = 0;
  log_.clear();
  EXPECT_EQ(Send(WM_RBUTTONUP), S_OK);
  EXPECT_EQ(log_, (CallLog{"AfterCommit", "ReleasePreview", "Restart", "ClearLocated", "IsReady", "CanSolve(0)",
                           "ContinueStep", "ShowStepPrompt"}));
  EXPECT_FALSE(command_->hasPreview());

  // A failing AfterCommit stops the handler at once: its code is returned, and neither the
  // release, the restart nor the new step follows.
  command_->failures["AfterCommit"] = E_FAIL;
  log_.clear();
  EXPECT_EQ(Send(WM_RBUTTONUP), E_FAIL);
  EXPECT_EQ(log_, CallLog{"AfterCommit"});
}

TEST(TrimDefaultsTest, TheBaseIsCreatableAndItsHooksAnswerNothingDone) {
  CObject* object = RUNTIME_CLASS(SkTrimMsgTarget)->CreateObject();
  ASSERT_NE(object, nullptr);
  // The cast is unchecked and relies on the runtime class above having created exactly this type.
  auto* bare = static_cast<SkTrimMsgTarget*>(object);
  EXPECT_EQ(bare->IsReady(), 0);
  EXPECT_EQ(bare->CanSolve(1), 0);
  EXPECT_EQ(bare->Commit(), E_NOTIMPL);
  EXPECT_EQ(bare->ContinueStep(), E_NOTIMPL);
  EXPECT_EQ(bare->Preview(), E_NOTIMPL);
  EXPECT_EQ(bare->AfterCommit(), E_NOTIMPL);
  EXPECT_EQ(bare->ReleasePreview(), E_NOTIMPL);
  EXPECT_EQ(bare->SolveFromValues(), E_NOTIMPL);
  EXPECT_EQ(bare->Restart(), S_OK);
  // The start value of -1 shows that ProcessStroke writes the flag even when it has nothing to do.
  int handled = -1;
  EXPECT_EQ(bare->ProcessStroke(0, 0, 0, kStrokeLine, 0, 0, &handled), S_OK);
  EXPECT_EQ(handled, 0) << "no stroke is under way";
  // The object is reference counted, so it is let go through its interface and not with delete.
  bare->CommandInterface()->Release();
}

}  // namespace

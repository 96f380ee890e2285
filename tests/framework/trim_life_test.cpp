// The trim base under the host's calls: the association step it keeps while
// active, the locate settings and cursor it reads at each activation, and
// the preview it lets go when it ends.
#include <gtest/gtest.h>

#include <string>

#include "framework/preferences/pref_accessor.h"
#include "framework/preferences/relation_prefs.h"
#include "platform/trace.h"
#include "platform/win32/hooks.h"
#include "tests/framework/trim_fixture.h"

namespace {

// The system colour is switched off too, so that the cursor depends on the colour given here. A
// failed ASSERT returns from this helper alone; the calling test records the failure and runs on.
void SetSheetColour(COLORREF colour) {
  SkPrefAccessor preferences;
  ASSERT_EQ(preferences.Open(0), S_OK);
  ASSERT_EQ(preferences.SetBool("Options-Color", "SheetUseSysColor", 0), S_OK);
  ASSERT_EQ(preferences.SetLong("Options-Color", "Sheet", static_cast<LONG>(colour)), S_OK);
}

// This setting lives in the second store, unlike the sheet colour above.
void SetAutoDimension(LONG on) {
  SkPrefAccessor preferences;
  ASSERT_EQ(preferences.Open(SkPrefAccessor::kSecondStore), S_OK);
  ASSERT_EQ(preferences.SetBool("Options-General", "AutoDimenKeyinValues", on), S_OK);
}

// The expected resource number is 128 plus the zone on an ordinary sheet (3 gives 131, 12 gives
// 140) and 138 plus the zone on the grey one (3 gives 141, 12 gives 150). The last case, 0x7F7F7F
// with zone 5, gives 133: a colour one step off the grey still gets the ordinary set.
TEST_F(TrimTest, TheToleranceZoneChoosesTheLocateCursorAndTheGreySheetItsOwnSet) {
  struct Case {
    LONG zone;
    COLORREF sheet;
    const char* cursor;
  };
  const Case cases[] = {
      {3, 0xFFFFFF, "2D.RSL#131"}, {8, 0xFFFFFF, "2D.RSL#136"}, {12, 0xFFFFFF, "2D.RSL#140"},
      {3, 0x808080, "2D.RSL#141"}, {12, 0x808080, "2D.RSL#150"}, {5, 0x7F7F7F, "2D.RSL#133"},
  };
  Initialize();
  for (const Case& each : cases) {
    // Both preferences must be stored before Activate, which is when the command reads them.
    ASSERT_EQ(SkRelationPrefs().SetToleranceZone(each.zone), S_OK);
    SetSheetColour(each.sheet);
    // A new recorder for each case makes the first cursor in it the one this activation set.
    platform::TraceRecorder recorder;
    ASSERT_EQ(command()->Activate(3), S_OK);
    const auto cursors = recorder.TextsOf("cursor");
    EXPECT_EQ(cursors.empty() ? std::string() : cursors.front(), each.cursor)
        << "zone " << each.zone << ", sheet " << std::hex << each.sheet;
    EXPECT_EQ(command_->toleranceZone(), each.zone) << "the aperture the commands locate with";
    command()->Deactivate(3);
  }
}

TEST_F(TrimTest, TheAutoDimensionSettingIsReadAgainAtEachActivation) {
  Initialize();
  // On comes before off, so the second pass shows that a value left from the earlier activation is
  // replaced.
  for (const LONG on : {1, 0}) {
    SetAutoDimension(on);
    ASSERT_EQ(command()->Activate(3), S_OK);
    EXPECT_EQ(command_->autoDimension() != 0, on != 0);
    command()->Deactivate(3);
  }
}

TEST_F(TrimTest, AnActiveCommandHoldsOneStepAndDeactivationDropsThePreviewAndTheStep) {
  Start();
  EXPECT_EQ(host::AssocCounts().stepsOpen, 1);
  // Ready without a solution and with no preview yet is the state in which ProcessStep calls
  // Preview.
  command_->ready = 1;
  command_->ProcessStep();
  ASSERT_TRUE(command_->hasPreview());
  log_.clear();
  EXPECT_EQ(command()->Deactivate(3), S_OK);
  EXPECT_EQ(log_, (CallLog{"AfterCommit", "ReleasePreview"}));
  EXPECT_FALSE(command_->hasPreview());
  EXPECT_EQ(host::AssocCounts().stepsOpen, 0);
}

// The failure of AfterCommit ends the hook calls, so ReleasePreview is missing from the log, yet
// the association step is closed and the keyboard hook removed all the same.
TEST_F(TrimTest, AFailedCleanUpIsReturnedButTheStepAndTheEscHookStillGo) {
  Start();
  command_->failures["AfterCommit"] = E_FAIL;
  EXPECT_EQ(command()->Deactivate(3), E_FAIL);
  EXPECT_EQ(log_, CallLog{"AfterCommit"});
  EXPECT_EQ(host::AssocCounts().stepsOpen, 0);
  EXPECT_FALSE(platform::FeedKeyboardHooks(VK_ESCAPE, 1)) << "the Esc hook must not outlive the command";
}

// The command is never activated or deactivated here, so the release has to come from its
// destruction and not from Deactivate.
TEST_F(TrimTest, APreviewStillHeldWhenTheCommandGoesIsReleased) {
  command_->ready = 1;
  command_->ProcessStep();
  ASSERT_EQ(CountedStandIn::alive, 1);
  command()->Release();
  // The reference was given up on the line above; the pointer is cleared so that the tear-down
  // does not use a command that is gone.
  command_ = nullptr;
  EXPECT_EQ(CountedStandIn::alive, 0);
}

}  // namespace

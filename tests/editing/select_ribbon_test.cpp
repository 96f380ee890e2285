// The select tool's ribbon: its buttons keep their state, the pressed one of
// each pair follows the tool's modes from the start, a click reaches the
// tool, and the hidden flag follows Show and Hide.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/nw_ribbon.h"
#include "editing/select_picker.h"
#include "host/application/application.h"
#include "host/control/button.h"
#include "host/control/control_messages.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/messages.h"
#include "tests/framework/test_locale.h"

namespace {

// Drives a real ribbon window inside a started application and reads its buttons back through
// window messages. The fixture builds the application, then the main frame, then a recorder that
// stands in for the select tool, and Open creates the ribbon with that recorder as its owner.
// Clicks sent to a button come back as WM_COMMAND in the recorder's list, while modes go the other
// way through FollowModes. The last test checks the table from button to mode and needs no window.
class ClickRecorder : public ZMsgTarget {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    // The low word of wParam is the control's id; the notification code in the high word is
    // dropped.
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return 0;
  }
  std::vector<int> commands;
};

class SelectRibbonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    ASSERT_TRUE(OpenMainFrame());
    owner_ = new ClickRecorder;
  }
  // Undoes SetUp in reverse: the ribbon was built on owner_, so it goes before the recorder is
  // released. owner_ is still null when an assertion ends SetUp early, since TearDown runs even
  // then.
  void TearDown() override {
    ribbon_.reset();
    if (owner_ != nullptr) owner_->CommandInterface()->Release();
    CloseMainFrame();
    application_->Shutdown();
  }
  // An ASSERT here returns from this helper alone, so the tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Open(SelectModeButtons pressed) {
    ribbon_ =
        std::make_unique<NWRibbon>(nullptr, owner_, kSelectRibbonTemplate, TestLocaleInstance(), nullptr, pressed);
    ASSERT_NE(ribbon_->GetSafeHwnd(), nullptr);
  }
  // The four buttons' checks in the order 1094, 1089, 1104, 1108.
  std::vector<int> Checks() const {
    std::vector<int> checks;
    for (int id : {kPickElementsButton, kPickMembersButton, kFenceInsideButton, kFenceCrossingButton}) {
      // BM_GETCHECK answers 1 for a checked button and 0 for an unchecked one, so members plus
      // inside reads {0, 1, 1, 0}.
      checks.push_back(static_cast<int>(SendMessage(ribbon_->GetDlgItem(id), BM_GETCHECK, 0, 0)));
    }
    return checks;
  }

  host::ComPtr<host::Application> application_;
  ClickRecorder* owner_ = nullptr;
  std::unique_ptr<NWRibbon> ribbon_;
};

TEST_F(SelectRibbonTest, ThePressedButtonsAreTheToolsModesFromTheStartAndFollowThem) {
  ASSERT_NO_FATAL_FAILURE(Open({kPickMembersButton, kFenceInsideButton}));
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 1, 0}));
  ribbon_->FollowModes({kPickElementsButton, kFenceCrossingButton});
  EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0, 1}));
  ribbon_->FollowModes({kPickMembersButton, kFenceInsideButton});
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(SelectRibbonTest, AClickKeepsTheButtonPressedAndReachesTheTool) {
  ASSERT_NO_FATAL_FAILURE(Open({kPickMembersButton, kFenceInsideButton}));
  for (int id : {kPickElementsButton, kPickMembersButton, kFenceInsideButton, kFenceCrossingButton}) {
    auto* button = dynamic_cast<ZButton*>(ribbon_->GetControl(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetButtonStyle(), ZButton::kStateButton) << id;
  }
  // SendMessage returns after the click is handled, so the results can be read on the next line.
  SendMessage(ribbon_->GetDlgItem(kFenceCrossingButton), BM_CLICK, 0, 0);
  EXPECT_EQ(owner_->commands, (std::vector<int>{kFenceCrossingButton}));
  // Index 3 is kFenceCrossingButton. The test does not call FollowModes here, so the check comes
  // from the click.
  EXPECT_EQ(Checks()[3], 1);
}

TEST_F(SelectRibbonTest, TheHiddenFlagFollowsShowAndHide) {
  ASSERT_NO_FATAL_FAILURE(Open({kPickElementsButton, kFenceInsideButton}));
  EXPECT_EQ(ribbon_->IsHidden(), 1);
  EXPECT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(ribbon_->IsHidden(), 0);
  EXPECT_EQ(ribbon_->IsShown(), 1);
  EXPECT_EQ(ribbon_->Hide(), S_OK);
  EXPECT_EQ(ribbon_->IsHidden(), 1);
  EXPECT_EQ(ribbon_->IsShown(), 0);
}

TEST(SelectModeButtonTest, EachButtonSetsItsMode) {
  struct Case {
    int button;
    bool setsPickMode;
    int mode;
  };
  const Case cases[] = {{kPickElementsButton, true, kPickTopLevel},
                        {kPickMembersButton, true, kPickMembers},
                        {kFenceInsideButton, false, kFenceInside},
                        {kFenceCrossingButton, false, kFenceCrossing}};
  for (const Case& c : cases) {
    const SelectModeButton* entry = FindSelectModeButton(c.button);
    ASSERT_NE(entry, nullptr) << c.button;
    EXPECT_EQ(entry->setsPickMode, c.setsPickMode) << c.button;
    EXPECT_EQ(entry->mode, c.mode) << c.button;
  }
  // An id outside the table gives null, so callers must test the entry before using it.
  EXPECT_EQ(FindSelectModeButton(1), nullptr);
}

}  // namespace

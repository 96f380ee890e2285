// The dimension ribbon section: its toggles keep their state, the style list
// with the "ANSI" style made when none is active, the precision lists by
// sub-type and unit mode, and the menu commands it passes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotation/sk_dim_ribbon.h"
#include "host/application/application.h"
#include "host/control/button.h"
#include "host/control/control_messages.h"
#include "host/control/unit_edit.h"
#include "host/framekit/ribbon_bar.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "tests/annotation/combo_items.h"
#include "tests/framework/test_locale.h"

namespace {

// Runs SkDimRibbon inside a started host with an open main frame and looks at its controls by
// their ids. Recorders that note each message and answer 0 take the place of the ribbon's owner
// and of its linked window, so a test can compare what was passed on, in order. The style and
// precision tests fill a combo box through the ribbon, then read the entries back from the combo's
// window. The fixture starts the host and the frame before the ribbon and takes them down in
// reverse.
class MessageRecorder : public ZMsgTarget {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({message, wParam, lParam});
    return 0;
  }
  struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Lets a test compare whole vectors, so an extra, missing or reordered message fails it.
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
};


const std::vector<std::string> kAngular = {"1°", "0.1°", "0.01°", "0.001°", "0.0001°", "0.00001°"};
const std::vector<std::string> kFractions = {"1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64"};
const std::vector<std::string> kDecimals = {"1",      "0.1",     "0.01",     "0.001",     "0.0001",
                                            "0.00001", "0.000001", "0.0000001", "0.00000001"};

// Takes the first list by value, so the shared constants stay as they are. Joined(kFractions,
// kDecimals) gives 7 + 9 = 16 entries, fractions first.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class SkDimRibbonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    ASSERT_TRUE(OpenMainFrame());
    // Held as a plain pointer, because TearDown gives it up through Release on its command
    // interface and not with delete.
    owner_ = new MessageRecorder;
    // The command registers its value field's class before it builds its sections.
    ZDistanceEdit::RegisterControlClass();
    // The 6075 given here comes back as the wParam of kDimRibbonMenuMessage, which the menu test
    // relies on.
    ribbon_ = std::make_unique<SkDimRibbon>(application_->document().Unknown(), owner_, 6075, TestLocaleInstance());
    ASSERT_NE(ribbon_->GetSafeHwnd(), nullptr);
  }
  void TearDown() override {
    // The ribbon was given owner_, so it goes before the owner is released.
    ribbon_.reset();
    owner_->CommandInterface()->Release();
    CloseMainFrame();
    application_->Shutdown();
  }
  host::StyleManager& Manager() { return application_->document().styleManager(); }

  host::ComPtr<host::Application> application_;
  MessageRecorder* owner_ = nullptr;
  std::unique_ptr<SkDimRibbon> ribbon_;
};

TEST_F(SkDimRibbonTest, TogglesKeepTheirState) {
  for (int id : {1228, 1237, 1209, 1215, 1248, 1297}) {
    auto* button = dynamic_cast<ZButton*>(ribbon_->GetControl(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetButtonStyle(), ZButton::kStateButton) << id;
  }
  auto* mode = dynamic_cast<ZButton*>(ribbon_->GetControl(1307));
  ASSERT_NE(mode, nullptr);
  EXPECT_NE(mode->GetButtonStyle(), ZButton::kStateButton) << "the mode buttons are set by the command";
}

TEST_F(SkDimRibbonTest, WithoutAnActiveStyleTheListShowsANewAnsiStyle) {
  // The result is 1 here with one style and again below with two, so it is not the number of
  // entries.
  EXPECT_EQ(ribbon_->FillStyleList(), 1);
  const HWND combo = ribbon_->GetDlgItem(kDimStyleCombo);
  EXPECT_EQ(ComboItems(combo), (std::vector<std::string>{"ANSI"}));
  ASSERT_NE(Manager().activeDimensionStyle(), nullptr);
  EXPECT_EQ(Manager().activeDimensionStyle()->name(), "ANSI");

  IUnknown* iso = nullptr;
  ASSERT_EQ(Manager().CreateStyle(&kDimensionStyleType, u"ISO", nullptr, &iso, 1), S_OK);
  ASSERT_EQ(Manager().SetActiveStyle(&kDimensionStyleType, iso), S_OK);
  // Drops the reference CreateStyle handed out; the style is still listed and active afterwards.
  iso->Release();
  EXPECT_EQ(ribbon_->FillStyleList(), 1);
  EXPECT_EQ(ComboItems(combo), (std::vector<std::string>{"ANSI", "ISO"})) << "emptied first, then every style";
  char shown[16] = {};
  // The text of the combo is its chosen entry, so this shows that the fill also selects the active
  // style.
  GetWindowText(combo, shown, sizeof shown);
  EXPECT_STREQ(shown, "ISO");
}

TEST_F(SkDimRibbonTest, PrecisionListsFollowTheSubTypeAndUnitMode) {
  struct Case {
    int subType;
    int unitMode;
    std::vector<std::string> items;
  };
  // Unit mode 1 gives decimals, or angles for sub-types 3 and 7; mode 2 gives fractions even for
  // 3; mode 0 gives fractions followed by decimals, even for 7.
  const Case cases[] = {
      {1, 1, kDecimals},  {1, 2, kFractions}, {1, 0, Joined(kFractions, kDecimals)}, {5, 1, kDecimals},
      {3, 1, kAngular},   {7, 1, kAngular},   {3, 2, kFractions},                    {7, 0, Joined(kFractions, kDecimals)},
  };
  const HWND combo = ribbon_->GetDlgItem(kDimPrecisionCombo);
  for (const Case& each : cases) {
    // Disabled before each fill, so the check below proves that the fill itself enables the combo.
    EnableWindow(combo, FALSE);
    ASSERT_EQ(ribbon_->FillPrecisionList(each.subType, each.unitMode, TestLocaleInstance()), S_OK);
    EXPECT_EQ(ComboItems(combo), each.items) << each.subType << " " << each.unitMode;
    EXPECT_TRUE(IsWindowEnabled(combo));
  }
  // Chooses an entry first, so that CB_ERR below means the choice was cleared. The list still
  // holds the 16 entries of the last case, {7, 0}, and the fill for sub-type 0 must leave them
  // there.
  SendMessage(combo, CB_SETCURSEL, 2, 0);
  ASSERT_EQ(ribbon_->FillPrecisionList(0, 1, TestLocaleInstance()), S_OK);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "a mixed selection: no precision chosen";
  EXPECT_EQ(ComboItems(combo), Joined(kFractions, kDecimals)) << "and the list stays as it was";
}

TEST_F(SkDimRibbonTest, MenuCommandsReachTheOwnerAndTheLinkedWindow) {
  ribbon_->WindowProc(WM_COMMAND, 32785, 0);
  EXPECT_EQ(owner_->heard, (std::vector<MessageRecorder::Heard>{{kDimRibbonMenuMessage, 6075, 32785}}))
      << "without a linked window too";
  auto* linked = new MessageRecorder;
  ribbon_->SetLinkedWindow(linked);
  owner_->heard.clear();
  ribbon_->WindowProc(WM_COMMAND, 32783, 0);
  // This id reaches the linked window but not the owner, while 32783 above reaches both.
  ribbon_->WindowProc(WM_COMMAND, 10108, 0);
  EXPECT_EQ(owner_->heard, (std::vector<MessageRecorder::Heard>{{kDimRibbonMenuMessage, 6075, 32783}}));
  EXPECT_EQ(linked->heard,
            (std::vector<MessageRecorder::Heard>{{WM_COMMAND, 32783, 0}, {WM_COMMAND, 10108, 0}}));
  // The ribbon lives on until TearDown, so it is unlinked before the recorder it points to is
  // released.
  ribbon_->SetLinkedWindow(nullptr);
  linked->CommandInterface()->Release();
}

}  // namespace

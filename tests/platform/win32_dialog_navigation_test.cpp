// The dialog manager's keys: Tab and Shift+Tab walk the visible, enabled tab
// stops round, Return and Esc press OK and Cancel unless the focused control
// takes every key, and other messages are left to their window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/dialog_navigation.h"
#include "platform/win32/input.h"

namespace {

// Passes hand-made key messages to IsDialogMessage and watches the result in two places: the
// focus, and the list of command ids that the dialog's procedure fills. No message queue takes
// part, as Key builds each message itself. The list and the input state outlive a fixture, so
// TearDown resets both.
std::vector<WORD> commands;

LRESULT Dialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
  return DefWindowProc(window, message, wParam, lParam);
}

// A field whose id is 4 takes every key, as a multi-line edit does.
LRESULT Field(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return GetDlgCtrlID(window) == 4 ? DLGC_WANTALLKEYS : 0;
  return DefWindowProc(window, message, wParam, lParam);
}

class DialogNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, procedure] : {std::pair{"NavigationDialog", &Dialog}, std::pair{"NavigationField", &Field}}) {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = procedure;
      windowClass.lpszClassName = name;
      RegisterClass(&windowClass);
    }
    dialog_ = CreateWindowEx(0, "NavigationDialog", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, nullptr, nullptr);
    // Indexed by id - 1. Together with the missing WS_VISIBLE on id 5, this leaves fields_[0] and
    // fields_[3] as the only stops Tab may reach.
    const DWORD styles[] = {WS_TABSTOP, WS_TABSTOP | WS_DISABLED, 0, WS_TABSTOP, WS_TABSTOP};
    for (int id = 1; id <= 5; ++id) {
      DWORD style = WS_CHILD | styles[id - 1] | (id == 5 ? 0 : WS_VISIBLE);
      fields_.push_back(CreateWindowEx(0, "NavigationField", "", style, 0, 10 * id, 50, 8, dialog_, id, nullptr,
                                       nullptr));
    }
  }
  void TearDown() override {
    // The windows go before their classes, since Win32 does not unregister a class that still has
    // windows.
    DestroyWindow(dialog_);
    UnregisterClass("NavigationDialog", nullptr);
    UnregisterClass("NavigationField", nullptr);
    // The Tab test leaves Shift down, which would turn a later Tab into a step back.
    platform::ResetInputState();
    commands.clear();
  }
  BOOL Key(HWND window, int key) {
    MSG message{window, WM_KEYDOWN, static_cast<WPARAM>(key), 0, 0, {}};
    return IsDialogMessage(dialog_, &message);
  }

  HWND dialog_ = nullptr;
  std::vector<HWND> fields_;  // ids 1 to 5: 2 disabled, 3 no tab stop, 5 hidden
};

TEST_F(DialogNavigationTest, TabWalksTheShownEnabledTabStopsRound) {
  SetFocus(fields_[0]);
  // From id 1 the walk passes over 2 and 3 and lands on 4; the next Tab passes over 5 and comes
  // round to 1.
  EXPECT_TRUE(Key(fields_[0], VK_TAB));
  EXPECT_EQ(GetFocus(), fields_[3]);
  EXPECT_TRUE(Key(fields_[3], VK_TAB));
  EXPECT_EQ(GetFocus(), fields_[0]) << "round to the first";
  platform::SetKeyDown(VK_SHIFT, true);
  EXPECT_TRUE(Key(fields_[0], VK_TAB));
  EXPECT_EQ(GetFocus(), fields_[3]) << "Shift+Tab goes back";
  // The direction comes from the FALSE argument, so this is the first stop even with Shift still
  // held.
  EXPECT_EQ(GetNextDlgTabItem(dialog_, nullptr, FALSE), fields_[0]);
}

TEST_F(DialogNavigationTest, ReturnAndEscPressOkAndCancel) {
  EXPECT_TRUE(Key(fields_[0], VK_RETURN));
  EXPECT_TRUE(Key(fields_[0], VK_ESCAPE));
  EXPECT_EQ(commands, (std::vector<WORD>{IDOK, IDCANCEL}));
  // fields_[3] has id 4 and answers DLGC_WANTALLKEYS, so the message is left for the caller to
  // dispatch.
  EXPECT_FALSE(Key(fields_[3], VK_RETURN)) << "the field takes Return itself";
  EXPECT_FALSE(Key(fields_[0], 'A'));
  HWND other = CreateWindowEx(0, "NavigationField", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, 9, nullptr, nullptr);
  EXPECT_FALSE(Key(other, VK_RETURN)) << "a window outside the dialog";
  DestroyWindow(other);
  // Still the two from the start: none of the three refused keys became a command.
  EXPECT_EQ(commands.size(), 2u);
}

}  // namespace

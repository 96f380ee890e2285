// Key state, mouse capture, focus, cursor position and the current cursor.
#include <gtest/gtest.h>

#include <vector>

#include "platform/trace.h"
#include "platform/win32/cursor.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

// Checks simulated keys, capture, focus and cursor through the return values of the calls and the
// messages they cause. A watching window procedure stores the capture and focus messages as Seen
// records, whose equality lets a test compare a whole list, order included. Key, capture and focus
// state is shared by the process, so each fixture resets it at the end.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  friend bool operator==(const Seen&, const Seen&) = default;
};
std::vector<Seen> seen;

LRESULT WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CAPTURECHANGED || message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    seen.push_back(Seen{window, message, wParam, lParam});
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &WatchingProcedure;
    windowClass.lpszClassName = "InputWatcher";
    RegisterClass(&windowClass);
    first_ = CreateWindowEx(0, "InputWatcher", "", 0, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    second_ = CreateWindowEx(0, "InputWatcher", "", 0, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    // Cleared last, so that nothing sent while the windows were made counts in a test.
    seen.clear();
  }
  void TearDown() override {
    DestroyWindow(first_);
    DestroyWindow(second_);
    platform::ResetInputState();
  }
  HWND first_ = nullptr;
  HWND second_ = nullptr;
};

TEST_F(InputTest, KeyStateHasTheDownBitAndAToggleBit) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  platform::SetKeyDown(VK_SHIFT, true);
  // The down bit is the top bit of a SHORT, so a pressed key reads as negative.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  platform::SetKeyDown(VK_SHIFT, true);  // a repeat does not toggle again
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);
  platform::SetKeyDown(VK_SHIFT, false);
  // Release drops the down bit but keeps the toggle bit, which leaves exactly 1. The next press
  // flips the toggle back, so after the second release the state is 0.
  EXPECT_EQ(GetKeyState(VK_SHIFT), 1);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  platform::SetKeyDown(VK_SHIFT, true);
  platform::SetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  // Codes outside the key table are never down.
  platform::SetKeyDown(300, true);
  EXPECT_EQ(GetKeyState(300), 0);
  EXPECT_EQ(GetKeyState(-1), 0);
}

TEST_F(InputTest, CaptureChangeTellsTheLoser) {
  EXPECT_EQ(SetCapture(first_), nullptr);
  // Taking the capture again answers the same window and sends it no message.
  EXPECT_EQ(SetCapture(first_), first_);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(SetCapture(second_), first_);
  EXPECT_EQ(GetCapture(), second_);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // The loser finds the new holder in lParam, or 0 when the capture was released and not taken
  // over.
  EXPECT_EQ(seen, (std::vector<Seen>{{first_, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(second_)},
                                     {second_, WM_CAPTURECHANGED, 0, 0}}));
  // An address that is no window handle is refused, and the capture stays empty.
  EXPECT_EQ(SetCapture(reinterpret_cast<HWND>(&seen)), nullptr);  // not a window
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, FocusChangeKillsThenSets) {
  EXPECT_EQ(SetFocus(first_), nullptr);
  EXPECT_EQ(SetFocus(second_), first_);
  EXPECT_EQ(GetFocus(), second_);
  EXPECT_EQ(SetFocus(nullptr), second_);
  const auto wide = [](HWND window) { return reinterpret_cast<WPARAM>(window); };
  // WM_KILLFOCUS names the window that gains the focus and WM_SETFOCUS the one that lost it; 0
  // stands for no window.
  EXPECT_EQ(seen, (std::vector<Seen>{{first_, WM_SETFOCUS, 0, 0},
                                     {first_, WM_KILLFOCUS, wide(second_), 0},
                                     {second_, WM_SETFOCUS, wide(first_), 0},
                                     {second_, WM_KILLFOCUS, 0, 0}}));
}

TEST_F(InputTest, HidingTheFocusOrItsParentTakesTheFocusAway) {
  const HWND child = CreateWindowEx(0, "InputWatcher", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, first_, 0, nullptr,
                                    nullptr);
  // Both windows were made without WS_VISIBLE, so they are shown first for the later hiding to be
  // a real change.
  ShowWindow(first_, SW_SHOW);
  ShowWindow(second_, SW_SHOW);
  SetFocus(child);
  ShowWindow(second_, SW_HIDE);
  EXPECT_EQ(GetFocus(), child) << "a window that holds no focus keeps it where it is";
  seen.clear();
  ShowWindow(first_, SW_HIDE);
  EXPECT_EQ(GetFocus(), nullptr);
  // The focus goes to no other window, so there is a single message with 0 as the gaining window.
  EXPECT_EQ(seen, (std::vector<Seen>{{child, WM_KILLFOCUS, 0, 0}}));
  DestroyWindow(child);
}

TEST_F(InputTest, CursorPositionIsSimulatedAndCanBeMadeToFail) {
  POINT point;
  SetCursorPos(30, 40);
  ASSERT_TRUE(GetCursorPos(&point));
  EXPECT_EQ(point, (POINT{30, 40}));
  platform::SetCursorPosFailing(true);
  EXPECT_FALSE(GetCursorPos(&point));
  // The failure switch outlasts this test, so it must be turned off again. With it off, the null
  // pointer below is the only reason left to fail.
  platform::SetCursorPosFailing(false);
  EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST(Cursor, SettingADifferentCursorIsTracedByName) {
  const HCURSOR arrow = platform::MakeCursor(nullptr, 32512, "IDC_ARROW", POINT{0, 0}, {"#."});
  const HCURSOR locate = platform::MakeCursor(nullptr, 131, "2D.RSL#131", POINT{7, 7}, {});
  EXPECT_EQ(locate->hotSpot, (POINT{7, 7}));
  EXPECT_EQ(arrow->rows, std::vector<std::string>{"#."});
  SetCursor(arrow);
  // Created after the arrow is set, so that first change is not recorded. Setting locate twice
  // adds one entry, which leaves two in all.
  platform::TraceRecorder recorder;
  EXPECT_EQ(SetCursor(locate), arrow);
  EXPECT_EQ(SetCursor(locate), locate);
  EXPECT_EQ(GetCursor(), locate);
  EXPECT_EQ(SetCursor(arrow), locate);
  EXPECT_EQ(recorder.TextsOf("cursor"), (std::vector<std::string>{"2D.RSL#131", "IDC_ARROW"}));
}

TEST(Cursor, ShowCursorCountsShowsAndHides) {
  // ShowCursor answers the new count, so one less is the count before the call. The calls then
  // give start, start - 1 and start, which leaves the count as it was found.
  const int start = ShowCursor(TRUE) - 1;
  EXPECT_EQ(ShowCursor(FALSE), start);
  EXPECT_EQ(ShowCursor(FALSE), start - 1);
  EXPECT_EQ(ShowCursor(TRUE), start);
}

}  // namespace

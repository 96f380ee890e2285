// Window records and message delivery: creation and destruction order,
// self-destruction inside a procedure, texts, geometry, dialog items, the
// posted-message queue and the state flags.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"
#include "platform/win32/window.h"

namespace {

// Drives windows through the Win32 calls and compares the messages their procedure received, in
// order, with the list expected. RecordingProcedure notes each message and then passes it to the
// test's behaviour, or to DefWindowProc when none is set. Tests often clear the list after the
// setup, so that only the messages of the step under test are compared. The list, the behaviour,
// the posted queue, the input state and the clock are shared by the tests and reset by the
// fixture.
struct Delivered {
  HWND window;
  UINT message;
  WPARAM wParam;
  friend bool operator==(const Delivered&, const Delivered&) = default;
};

std::vector<Delivered> delivered;
std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> behaviour;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Noted before anything handles it, so messages sent from inside the handling come later in the
  // list, and a window that destroys itself still leaves its entry.
  delivered.push_back(Delivered{window, message, wParam});
  if (behaviour) return behaviour(window, message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

constexpr const char* kClass = "RecordingWindow";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &RecordingProcedure;
    windowClass.lpszClassName = kClass;
    RegisterClass(&windowClass);  // 0 after the first test: the class stays
    delivered.clear();
    behaviour = nullptr;
  }
  void TearDown() override {
    // Must come first: a test's lambda may refer to locals that are gone by now, and DestroyWindow
    // below sends messages through it.
    behaviour = nullptr;
    // A test may already have destroyed some of these; DestroyWindow then just answers FALSE.
    for (HWND window : created_) DestroyWindow(window);
    platform::DispatchPostedMessages();
    platform::ResetInputState();
    platform::ResetClock();
  }
  HWND Make(HWND parent = nullptr, int id = 0, int x = 0, int y = 0, int width = 100, int height = 50) {
    HWND window = CreateWindowEx(0, kClass, "", parent != nullptr ? WS_CHILD : 0, x, y, width, height, parent, id,
                                 nullptr, nullptr);
    // Children are not kept, since destroying their parent destroys them too.
    if (parent == nullptr) created_.push_back(window);
    return window;
  }
  std::vector<UINT> MessagesTo(HWND window) const {
    std::vector<UINT> messages;
    for (const Delivered& d : delivered) {
      if (d.window == window) messages.push_back(d.message);
    }
    return messages;
  }

 private:
  std::vector<HWND> created_;
};

TEST_F(WindowTest, CreationSendsCreateThenSizeAndMoveWithTheCreationParameter) {
  int marker = 0;
  void* seen = nullptr;
  behaviour = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // WM_CREATE carries a pointer to a CREATESTRUCT, whose lpCreateParams is the last argument of
    // CreateWindowEx.
    if (message == WM_CREATE) seen = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
    return DefWindowProc(window, message, wParam, lParam);
  };
  // Class names compare without regard to case.
  HWND window = CreateWindowEx(0, "recordingwindow", "Title", 0, 1, 2, 30, 40, nullptr, 0, nullptr, &marker);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(seen, &marker);
  EXPECT_EQ(MessagesTo(window), (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE}));
  char text[16];
  EXPECT_EQ(GetWindowText(window, text, sizeof text), 5);
  EXPECT_STREQ(text, "Title");
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, CreateAnsweringMinusOneRefusesTheWindow) {
  behaviour = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return message == WM_CREATE ? -1 : DefWindowProc(window, message, wParam, lParam);
  };
  EXPECT_EQ(CreateWindowEx(0, kClass, "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr), nullptr);
  // The refused window still gets WM_DESTROY, but no WM_SIZE or WM_MOVE. A procedure must
  // therefore cope with being destroyed after a creation that it refused.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].message, static_cast<UINT>(WM_DESTROY));
  // CreateWindowEx gave no handle, so the one recorded with WM_CREATE is used.
  EXPECT_FALSE(IsWindow(delivered[0].window));
}

TEST_F(WindowTest, ParentHearsDestroyWhileItsChildrenStillExist) {
  HWND parent = Make();
  HWND child = Make(parent, 7);
  HWND grandchild = Make(child, 8);
  bool childAliveDuringParentDestroy = false;
  behaviour = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Looks the child up in the middle of the parent's WM_DESTROY, the last moment at which a
    // parent can still read its controls.
    if (window == parent && message == WM_DESTROY) childAliveDuringParentDestroy = GetDlgItem(parent, 7) == child;
    return DefWindowProc(window, message, wParam, lParam);
  };
  delivered.clear();
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_TRUE(childAliveDuringParentDestroy);
  // Destruction goes from the top down: parent, child, grandchild.
  EXPECT_EQ(delivered, (std::vector<Delivered>{{parent, WM_DESTROY, 0}, {child, WM_DESTROY, 0}, {grandchild, WM_DESTROY, 0}}));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowTest, WindowMayDestroyItselfAndItsParentInsideItsOwnProcedure) {
  HWND parent = Make();
  HWND child = Make(parent, 1);
  LONG_PTR afterwards = -1;
  behaviour = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (window == child && message == WM_LBUTTONDOWN) {
      // The child dies while its own procedure is still running, and its parent after it. The
      // procedure must still be able to return, and its answer of 5 must reach the sender.
      DestroyWindow(child);
      DestroyWindow(parent);
      afterwards = GetWindowLongPtr(child, GWLP_ID);  // a dead handle answers 0, never touches freed memory
      SendMessage(child, WM_USER, 0, 0);
      return 5;
    }
    return DefWindowProc(window, message, wParam, lParam);
  };
  EXPECT_EQ(SendMessage(child, WM_LBUTTONDOWN, 0, 0), 5);
  EXPECT_EQ(afterwards, 0);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(parent));
  // WM_DESTROY appears once, although the parent was destroyed as well, and the WM_USER sent to
  // the dead child is not delivered.
  EXPECT_TRUE(MessagesTo(child) == (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE, WM_LBUTTONDOWN, WM_DESTROY}));
}

TEST_F(WindowTest, DestroyedWindowLosesCaptureFocusTimersAndPostedMessages) {
  HWND window = Make();
  SetCapture(window);
  SetFocus(window);
  SetTimer(window, 1, 100, nullptr);
  PostMessage(window, WM_USER, 0, 0);
  DestroyWindow(window);
  // Drops the messages of the destruction itself, so that any entry found later would have gone to
  // a dead window.
  delivered.clear();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(platform::DispatchPostedMessages(), 0);
  platform::AdvanceClock(1000);
  EXPECT_TRUE(delivered.empty());
  EXPECT_FALSE(KillTimer(window, 1));
}

TEST_F(WindowTest, TextIsUtf8AndTruncatesOnCharacterBoundaries) {
  HWND window = Make();
  EXPECT_TRUE(SetWindowText(window, "a\xC3\xA9z"));  // "aéz": 4 bytes
  EXPECT_EQ(GetWindowTextLength(window), 4);
  char buffer[8];
  struct Case {
    int size;
    const char* expected;
  };
  // The size includes the ending zero. Size 4 leaves 3 bytes, enough for "a" and the two-byte
  // letter; size 3 leaves 2, which would split that letter, so only "a" is copied; size 1 holds
  // just the zero.
  for (const Case& c : {Case{8, "a\xC3\xA9z"}, Case{4, "a\xC3\xA9"}, Case{3, "a"}, Case{1, ""}}) {
    const int copied = GetWindowText(window, buffer, c.size);
    EXPECT_STREQ(buffer, c.expected) << c.size;
    EXPECT_EQ(copied, static_cast<int>(std::string(c.expected).size()));
  }
  EXPECT_EQ(GetWindowText(window, buffer, 0), 0);
}

TEST_F(WindowTest, ScreenPositionIsTheSumOfParentOffsets) {
  HWND top = Make(nullptr, 0, 100, 200, 400, 300);
  HWND child = Make(top, 1, 10, 20, 50, 60);
  HWND inner = Make(child, 2, 1, 2, 5, 6);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(inner, &rect));
  // Left is 100 + 10 + 1 = 111 and top 200 + 20 + 2 = 222; the size of 5 by 6 gives right 116 and
  // bottom 228.
  EXPECT_EQ(rect, (RECT{111, 222, 116, 228}));
  ASSERT_TRUE(GetClientRect(inner, &rect));
  EXPECT_EQ(rect, (RECT{0, 0, 5, 6}));
  POINT point{3, 4};
  ClientToScreen(inner, &point);
  EXPECT_EQ(point, (POINT{114, 226}));
  ScreenToClient(child, &point);
  // The child's corner is at 110, 220 on the screen, so 114, 226 becomes 4, 6.
  EXPECT_EQ(point, (POINT{4, 6}));

  delivered.clear();
  MoveWindow(child, 10, 20, 70, 60, TRUE);  // size only
  EXPECT_EQ(MessagesTo(child), std::vector<UINT>{WM_SIZE});
  EXPECT_TRUE(platform::IsPaintPending(child));
  delivered.clear();
  // SWP_NOSIZE makes the two zero sizes count for nothing. The child moves to its parent's corner
  // and stays 70 by 60.
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // position only
  EXPECT_EQ(MessagesTo(child), std::vector<UINT>{WM_MOVE});
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect, (RECT{100, 200, 170, 260}));
}

TEST_F(WindowTest, DialogItemsAnswerByIdAndKeepTheirCheckState) {
  HWND dialog = Make();
  HWND first = Make(dialog, 1001);
  HWND second = Make(dialog, 1002);
  EXPECT_EQ(GetDlgItem(dialog, 1002), second);
  EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
  EXPECT_EQ(GetDlgCtrlID(first), 1001);
  EXPECT_EQ(GetParent(first), dialog);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1001), BST_UNCHECKED);
  EXPECT_TRUE(CheckDlgButton(dialog, 1001, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1001), BST_CHECKED);
  // The control's own message reads the same state that was set through the dialog and the id.
  EXPECT_EQ(SendMessage(first, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_FALSE(CheckDlgButton(dialog, 999, BST_CHECKED));
  EXPECT_TRUE(SetDlgItemText(dialog, 1002, "value"));
  char text[16];
  EXPECT_EQ(GetDlgItemText(dialog, 1002, text, sizeof text), 5u);
  EXPECT_STREQ(text, "value");
  // A missing item also empties the buffer, which still held "value".
  EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
}

TEST_F(WindowTest, PostedMessagesArriveInOrderIncludingThosePostedMeanwhile) {
  HWND window = Make();
  HWND doomed = Make();
  behaviour = [&](HWND target, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Posts from inside the dispatch. The new message joins the end of the queue and is delivered
    // in the same run.
    if (message == WM_USER && wParam == 1) PostMessage(target, WM_USER, 3, 0);
    return DefWindowProc(target, message, wParam, lParam);
  };
  EXPECT_TRUE(PostMessage(window, WM_USER, 1, 0));
  EXPECT_TRUE(PostMessage(window, WM_USER, 2, 0));
  EXPECT_TRUE(PostMessage(doomed, WM_USER, 9, 0));
  EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));
  DestroyWindow(doomed);
  delivered.clear();
  // Two messages posted before and one during the run. The message to the destroyed window went
  // with it and is not counted.
  EXPECT_EQ(platform::DispatchPostedMessages(), 3);
  EXPECT_EQ(delivered, (std::vector<Delivered>{{window, WM_USER, 1}, {window, WM_USER, 2}, {window, WM_USER, 3}}));
}

TEST_F(WindowTest, PeekingFindsTheFirstMatchingPostedMessageAndMayTakeIt) {
  HWND window = Make();
  HWND other = Make();
  PostMessage(other, WM_CHAR, 1, 0);
  PostMessage(window, WM_KEYDOWN, 2, 0);
  PostMessage(window, WM_CHAR, 3, 0);
  MSG found;
  // The filter skips the other window's WM_CHAR and this window's WM_KEYDOWN, though both were
  // posted earlier.
  ASSERT_TRUE(PeekMessage(&found, window, WM_CHAR, WM_CHAR, PM_NOREMOVE));
  EXPECT_EQ(found.wParam, 3u);
  ASSERT_TRUE(PeekMessage(&found, window, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&found, window, WM_CHAR, WM_CHAR, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&found, nullptr, 0, 0, PM_NOREMOVE));  // any window, any message
  EXPECT_EQ(found.hwnd, other);
  delivered.clear();
  // Three were posted and only the PM_REMOVE call took one, so two are left.
  EXPECT_EQ(platform::DispatchPostedMessages(), 2);
}

TEST_F(WindowTest, EnableAndShowAnswerThePreviousState) {
  HWND parent = Make();
  HWND child = Make(parent, 1);
  EXPECT_TRUE(IsWindowEnabled(child));
  // The answer tells whether the window was disabled before: FALSE the first time, TRUE the
  // second.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(MessagesTo(child).back(), static_cast<UINT>(WM_ENABLE));

  // The answer tells whether the child was shown before. Its own flag is set now, but it counts as
  // visible only once its parent is shown too.
  EXPECT_FALSE(ShowWindow(child, SW_SHOW));
  EXPECT_FALSE(IsWindowVisible(child));  // the parent is still hidden
  ShowWindow(parent, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
}

LRESULT SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered here and not passed on, so WM_USER never reaches the recorded list.
  if (message == WM_USER) return 42;
  return CallWindowProc(&RecordingProcedure, window, message, wParam, lParam);
}

TEST_F(WindowTest, WindowLongsHoldProcedureIdAndUserData) {
  HWND window = Make();
  // Setting a window long answers the old value; here that is the procedure a subclass has to pass
  // messages on to.
  const LONG_PTR original = SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProcedure));
  EXPECT_EQ(original, reinterpret_cast<LONG_PTR>(&RecordingProcedure));
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 42);
  delivered.clear();
  SendMessage(window, WM_USER + 1, 0, 0);
  EXPECT_EQ(MessagesTo(window), std::vector<UINT>{WM_USER + 1});
  EXPECT_EQ(SetWindowLongPtr(window, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtr(window, GWLP_USERDATA), 1234);
  SetWindowLongPtr(window, GWLP_ID, 77);
  EXPECT_EQ(GetDlgCtrlID(window), 77);
}

TEST_F(WindowTest, FamilyRelationsFollowCreationOrder) {
  HWND parent = Make();
  HWND a = Make(parent, 1);
  HWND b = Make(parent, 2);
  HWND inner = Make(a, 3);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_TRUE(IsChild(parent, inner));
  EXPECT_FALSE(IsChild(a, b));

  std::vector<HWND> seen;
  // A callback without captures turns into the plain function pointer the call needs, so the
  // vector travels through the LPARAM.
  EnumChildWindows(parent, [](HWND window, LPARAM context) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // Descendants are listed depth first: a, then the window inside a, then b.
  EXPECT_EQ(seen, (std::vector<HWND>{a, inner, b}));

  EXPECT_EQ(SetParent(a, inner), nullptr);  // a window cannot move inside itself
  // The answer is the former parent. The window leaves the children of a at once, as the last
  // check shows.
  EXPECT_EQ(SetParent(inner, b), a);
  EXPECT_EQ(GetParent(inner), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
}

TEST_F(WindowTest, UpdateWindowPaintsOnlyWhatWasInvalidated) {
  HWND window = Make();
  delivered.clear();
  UpdateWindow(window);
  EXPECT_TRUE(delivered.empty());
  InvalidateRect(window, nullptr, TRUE);
  EXPECT_TRUE(platform::IsPaintPending(window));
  UpdateWindow(window);
  // The first call's WM_PAINT went through DefWindowProc and left no paint pending, so this one
  // sends nothing.
  UpdateWindow(window);
  EXPECT_EQ(MessagesTo(window), std::vector<UINT>{WM_PAINT});
  EXPECT_FALSE(platform::IsPaintPending(window));
}

TEST_F(WindowTest, ClassCannotBeUnregisteredWhileItHasWindows) {
  WNDCLASS windowClass{};
  windowClass.lpszClassName = "ShortLived";
  ASSERT_NE(RegisterClass(&windowClass), 0);
  // A name that is already registered is refused with 0.
  EXPECT_EQ(RegisterClass(&windowClass), 0);
  HWND window = CreateWindowEx(0, "SHORTLIVED", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr);
  ASSERT_NE(window, nullptr);  // a class without a procedure uses the default one
  EXPECT_TRUE(SetWindowText(window, "kept"));
  EXPECT_EQ(GetWindowTextLength(window), 4);
  // The open window still needs its class; once it is destroyed, the same call succeeds.
  EXPECT_FALSE(UnregisterClass("ShortLived", nullptr));
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClass("ShortLived", nullptr));
  EXPECT_EQ(CreateWindowEx(0, "ShortLived", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr), nullptr);
}

// Repeated calls give the same handle, and DestroyWindow refuses it, so no caller can take the
// desktop away from the others.
TEST(DesktopWindow, IsOneWindowThatCannotBeDestroyed) {
  HWND desktop = GetDesktopWindow();
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_TRUE(IsWindow(desktop));
  EXPECT_FALSE(DestroyWindow(desktop));
  RECT rect;
  GetWindowRect(desktop, &rect);
  EXPECT_GT(rect.right, 0);
}

}  // namespace

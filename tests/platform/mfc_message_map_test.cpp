// Message maps of window-less windows: dispatch through the class chain, the
// handler shapes, default processing, and WM_COMMAND routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/wnd.h"

namespace {

// The two window classes write a line of text into calls for every handler that runs, and the
// tests compare that list and the returned result with what they expect. DerivedWindow's map is
// chained to BaseWindow's, so a message sent to WindowProc is looked up in the derived entries
// first. Most tests call WindowProc or OnCmdMsg on an object with no window handle; one attaches
// the object to a real window and checks how the map and the window's original procedure share its
// messages.
constexpr UINT kCustomMessage = 0x1026;
constexpr UINT kRibbonField = 1045;
// Travels in the high word of WM_COMMAND's wParam, while the control's id is in the low word.
constexpr UINT kEditKillFocus = 0x0200;

// The handlers record the arguments they were given as well as their name, so a wrongly unpacked
// wParam or lParam shows up in the comparison.
class BaseWindow : public CWnd {
 public:
  std::vector<std::string> calls;

 protected:
  void OnKeyUp(UINT key, UINT repeat, UINT flags) {
    calls.push_back("base keyup " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
  }
  void OnMouseMove(UINT flags, POINT point) {
    calls.push_back("base move " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  // Exists to be hidden: if the derived map's default entry failed to end the search, this line
  // would appear in calls.
  void OnRightUp(UINT, POINT) { calls.push_back("base rbuttonup"); }
  void OnApply() { calls.push_back("base apply"); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
  MapKey<&BaseWindow::OnKeyUp>(WM_KEYUP),
  MapMouse<&BaseWindow::OnMouseMove>(WM_MOUSEMOVE),
  MapMouse<&BaseWindow::OnRightUp>(WM_RBUTTONUP),
  MapCommand<&BaseWindow::OnApply>(1094),
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
 protected:
  // Hides the base function and does not override it, since neither is virtual. Which one runs is
  // decided by the order of the maps, not by C++ dispatch.
  void OnMouseMove(UINT, POINT) { calls.push_back("derived move"); }
  // Receives both parameters unconverted and chooses the message result itself. 42 differs from
  // the 0 and 1 that the other handler shapes lead to, so the tests can tell that it was passed
  // through.
  LRESULT OnValueEntered(WPARAM wParam, LPARAM lParam) {
    calls.push_back("value " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 42;
  }
  void OnTimer(UINT_PTR id) { calls.push_back("timer " + std::to_string(id)); }
  void OnButton(UINT id) { calls.push_back("button " + std::to_string(id)); }
  void OnFieldKillFocus() { calls.push_back("field left"); }
  void OnApply() { calls.push_back("derived apply"); }

  DECLARE_MESSAGE_MAP()
};

// Reuses WM_MOUSEMOVE, WM_RBUTTONUP and command 1094 from the base map to test precedence.
// WM_KEYUP is left out on purpose of the lookup, so it falls through to the base. Both ends of the
// command range belong to it.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
  MapMouse<&DerivedWindow::OnMouseMove>(WM_MOUSEMOVE),
  MapDefault(WM_RBUTTONUP),
  MapMessage<&DerivedWindow::OnValueEntered>(kCustomMessage),
  MapTimer<&DerivedWindow::OnTimer>(),
  MapCommandRange<&DerivedWindow::OnButton>(1200, 1210),
  MapNotification<&DerivedWindow::OnFieldKillFocus>(kEditKillFocus, kRibbonField),
  MapCommand<&DerivedWindow::OnApply>(1094),
END_MESSAGE_MAP()

// Any nonzero lParam stands for the control that sent a notification.
const LPARAM kFromControl = 0x1234;

// In the key case, MAKELPARAM(1, 0xC001) puts the repeat count 1 in the low word and the flags in
// the high word, and 0xC001 is recorded as 49153. The default entry and the unmapped message both
// give 0 and no calls.
TEST(MessageMap, DerivedEntriesComeBeforeTheBaseAndUnmappedMessagesAnswerZero) {
  struct Case {
    const char* meaning;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"derived handler hides the base's", WM_MOUSEMOVE, 1, MAKELPARAM(10, 20), 0, {"derived move"}},
      {"base handler still serves what the derived map lacks", WM_KEYUP, 27, MAKELPARAM(1, 0xC001), 0,
       {"base keyup 27 1 49153"}},
      {"default entry hides the base's handler", WM_RBUTTONUP, 0, 0, 0, {}},
      {"raw handler answers its own result", kCustomMessage, kRibbonField, 7, 42, {"value 1045 7"}},
      {"timer id", WM_TIMER, 1, 0, 0, {"timer 1"}},
      {"unmapped message", WM_LBUTTONDOWN, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    // A new window for each case keeps calls recorded by an earlier one out of the comparison.
    DerivedWindow window;
    EXPECT_EQ(window.WindowProc(c.message, c.wParam, c.lParam), c.result) << c.meaning;
    EXPECT_EQ(window.calls, c.calls) << c.meaning;
  }
}

// As a WORD, -5 is 65531, so the coordinate has to be sign-extended when it is unpacked. Negative
// values do occur in practice, for example while the mouse is captured outside the window.
TEST(MessageMap, MousePointsAreSignedClientCoordinates) {
  BaseWindow window;
  window.WindowProc(WM_MOUSEMOVE, 4, MAKELPARAM(static_cast<WORD>(-5), 300));
  EXPECT_EQ(window.calls, std::vector<std::string>{"base move 4 -5,300"});
}

// The result is 1 if a handler ran and 0 if none did. The high word counts as a notification code
// only when lParam names a control: 1094 with high word 1 and no control still runs the command,
// but 1094 with kEditKillFocus from a control finds no matching entry.
TEST(MessageMap, CommandsRouteByIdAndNotificationCode) {
  struct Case {
    const char* meaning;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"id 0 is no command", MAKEWPARAM(0, 0), 0, 0, {}},
      {"command by id, derived first", MAKEWPARAM(1094, 0), kFromControl, 1, {"derived apply"}},
      {"range gets the id", MAKEWPARAM(1205, 0), 0, 1, {"button 1205"}},
      {"range ends are inside", MAKEWPARAM(1210, 0), 0, 1, {"button 1210"}},
      {"past the range", MAKEWPARAM(1211, 0), 0, 0, {}},
      {"notification from the control", MAKEWPARAM(kRibbonField, kEditKillFocus), kFromControl, 1, {"field left"}},
      {"without a control the high word is no notification", MAKEWPARAM(kRibbonField, kEditKillFocus), 0, 0, {}},
      {"a notification code the map does not hold", MAKEWPARAM(1094, kEditKillFocus), kFromControl, 0, {}},
      {"accelerator: high word ignored without a control", MAKEWPARAM(1094, 1), 0, 1, {"derived apply"}},
  };
  for (const Case& c : cases) {
    DerivedWindow window;
    EXPECT_EQ(window.WindowProc(WM_COMMAND, c.wParam, c.lParam), c.result) << c.meaning;
    EXPECT_EQ(window.calls, c.calls) << c.meaning;
  }
}

// Global because a window procedure is a plain function and has no test object to write to.
std::vector<UINT> g_ownProcedureMessages;

LRESULT OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_ownProcedureMessages.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(MessageMap, ASubclassedWindowsMessagesGoThroughTheMapThenItsOwnProcedure) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &OwnProcedure;
  windowClass.lpszClassName = "MfcSubclassTestWindow";
  RegisterClass(&windowClass);  // the class stays registered for later runs
  const HWND window = CreateWindowEx(0, windowClass.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Discards whatever window creation sent, so the later checks see just the messages sent after
  // subclassing.
  g_ownProcedureMessages.clear();

  DerivedWindow wnd;
  ASSERT_TRUE(wnd.SubclassWindow(window));
  // The refused object is a temporary that is destroyed at once; the next check shows that the
  // window still belongs to wnd afterwards.
  EXPECT_FALSE(DerivedWindow().SubclassWindow(window)) << "one CWnd per window";
  EXPECT_EQ(CWnd::FromHandlePermanent(window), &wnd);
  // A mapped message gets the handler's result and stops there, so the original procedure's record
  // stays empty.
  EXPECT_EQ(SendMessage(window, kCustomMessage, 3, 4), 42);
  EXPECT_EQ(wnd.calls, std::vector<std::string>{"value 3 4"});
  EXPECT_TRUE(g_ownProcedureMessages.empty());
  SetWindowText(window, "kept");
  EXPECT_EQ(g_ownProcedureMessages, std::vector<UINT>{WM_SETTEXT}) << "unmapped: the window's own procedure";

  // Destroyed while wnd is still alive, so the object must drop its handle and leave the permanent
  // handle map.
  DestroyWindow(window);
  EXPECT_EQ(wnd.m_hWnd, nullptr) << "destruction ends the subclassing";
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

// The id 1203 lies within 1200 to 1210, but the range entry answers code 0, so the same id with
// code 1 runs nothing and adds no second line.
TEST(MessageMap, OnCmdMsgAnswersWhetherAHandlerRan) {
  DerivedWindow window;
  EXPECT_TRUE(window.OnCmdMsg(1203, 0));
  EXPECT_FALSE(window.OnCmdMsg(1203, 1));
  EXPECT_EQ(window.calls, std::vector<std::string>{"button 1203"});
}

}  // namespace

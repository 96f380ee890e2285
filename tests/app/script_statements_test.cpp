// The host program's statements that stand for several messages or prepare
// the host's answers: what the view window receives and what the host keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "platform/win32/input.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/registry.h"
#include "platform/win32/window.h"

namespace {

// Runs script text through the host's own parser and runner and checks what comes of it. For
// gestures, a window procedure placed in front of the view's own notes the mouse messages as the
// view gets them, with position and left button state. Other tests read the view geometry, a
// message box result, the registry or the refusal text. The fixture puts the recording procedure
// in after the host starts, and takes it out before the host shuts down.
struct Received {
  UINT message;
  LONG x;
  LONG y;
  bool leftDown;
  bool operator==(const Received&) const = default;
};

// A window procedure is a plain function without access to the fixture, so it finds the current
// test's vector through this pointer. It must be set for as long as Recording is installed.
std::vector<Received>* received = nullptr;
WNDPROC viewProcedure = nullptr;

LRESULT Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The range takes in mouse moves and the left button's press, release and double click. Other
  // messages are passed on without being noted.
  if (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK) {
    // The cast to SHORT keeps the sign: a position left of or above the view arrives as a large
    // word and must be read as a negative number.
    received->push_back({message, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                         (wParam & MK_LBUTTON) != 0});
  }
  // Passed on to the view's own procedure, so gestures still take effect while they are recorded.
  return CallWindowProc(viewProcedure, window, message, wParam, lParam);
}

class ScriptStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    // Set before the procedure is swapped, since a message may reach Recording from then on.
    received = &received_;
    HWND view = application_->view().window();
    viewProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording)));
  }
  void TearDown() override {
    // The view gets its own procedure back while its window still exists; the pointer to the
    // vector is cleared last.
    SetWindowLongPtr(application_->view().window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(viewProcedure));
    application_->Shutdown();
    platform::ResetInputState();
    platform::ClearMessageBoxAnswers();
    platform::ClearRegistry();
    received = nullptr;
  }

  // Empty when every statement ran, else the first refusal.
  std::string Run(const std::string& script) {
    sketch_host::ScriptRunner runner(*application_.Get());
    // Stops at the first refusal. Statements before it have already run and keep their effect.
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(script)) {
      std::string error = runner.Execute(statement);
      if (!error.empty()) return error;
    }
    return {};
  }

  host::ComPtr<host::Application> application_;
  std::vector<Received> received_;
};

// The second press arrives as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN, and still has
// its own release.
TEST_F(ScriptStatementsTest, DoubleClickArrivesAsAWindowSeesIt) {
  ASSERT_EQ(Run("dblclick 10 20 px\n"), "");
  EXPECT_EQ(received_, (std::vector<Received>{{WM_LBUTTONDOWN, 10, 20, true},
                                              {WM_LBUTTONUP, 10, 20, false},
                                              {WM_LBUTTONDBLCLK, 10, 20, true},
                                              {WM_LBUTTONUP, 10, 20, false}}));
}

// Four steps from 0,0 to 40,20 move 10 across and 5 down each time. The last move lands on the end
// point, and the release follows there.
TEST_F(ScriptStatementsTest, DragMovesInEvenStepsWithTheButtonHeld) {
  ASSERT_EQ(Run("drag 0 0 40 20 4 px\n"), "");
  EXPECT_EQ(received_, (std::vector<Received>{{WM_LBUTTONDOWN, 0, 0, true},
                                              {WM_MOUSEMOVE, 10, 5, true},
                                              {WM_MOUSEMOVE, 20, 10, true},
                                              {WM_MOUSEMOVE, 30, 15, true},
                                              {WM_MOUSEMOVE, 40, 20, true},
                                              {WM_LBUTTONUP, 40, 20, false}}));
}

// The first pair is the press and the later pairs are moves. The release repeats the last point,
// so three pairs give four messages.
TEST_F(ScriptStatementsTest, StrokePassesThroughItsPoints) {
  ASSERT_EQ(Run("stroke 1 2 3 4 5 6 px\n"), "");
  EXPECT_EQ(received_, (std::vector<Received>{{WM_LBUTTONDOWN, 1, 2, true},
                                              {WM_MOUSEMOVE, 3, 4, true},
                                              {WM_MOUSEMOVE, 5, 6, true},
                                              {WM_LBUTTONUP, 5, 6, false}}));
}

TEST_F(ScriptStatementsTest, BadGesturesAreRefusedBeforeAnyMessage) {
  // Five numbers leave one without a partner, and a single pair is too short for a stroke. The
  // last case, without px, is accepted and shows that the word is optional.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"stroke 1 2 3 4 5 px", "a stroke lists its points as X Y pairs"},
      {"stroke 1 2 px", "expected: stroke X1 Y1 X2 Y2 ... [px]"},
      {"drag 0 0 10 10 0 px", "the steps of a drag are a whole number from 1 to 10000"},
      {"drag 0 0 10 x px", "'x' is not a number"},
      {"stroke 1 2 3 4", ""},
  };
  for (const auto& [script, error] : cases) {
    // The vector collects over the whole test, so it is emptied to make the check below count this
    // case alone.
    received_.clear();
    EXPECT_EQ(Run(script + "\n"), error) << script;
    if (!error.empty()) {
      EXPECT_TRUE(received_.empty()) << script;
    }
  }
}

// A view no pixel could show, or larger than the host draws, is a bad line
// and leaves the view as it was; the extremes it takes are accepted.
TEST_F(ScriptStatementsTest, ViewsNoPixelCanShowAreRefused) {
  // A double ends near 1.8e308. 800 pixels at 1e306 span 8e308, which is too far; at 1e305 they
  // span 8e307, which fits from 0 but not from 1.7e308. 1e-310 is below the smallest normal
  // double, about 2.2e-308. At position 1 a step of 1e-300 is lost in rounding, while at 0 it
  // still counts.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"view 16384 16384 1 0 0", "the view size must be whole pixels from 1 to 4096"},
      {"view 4097 10 1 0 0", "the view size must be whole pixels from 1 to 4096"},
      {"view 800 600 0 0 0", "the scale must be a positive number of world units per pixel, neither zero nor denormal"},
      {"view 800 600 -1 0 0", "the scale must be a positive number of world units per pixel, neither zero nor denormal"},
      {"view 800 600 1e-310 0 0",
       "the scale must be a positive number of world units per pixel, neither zero nor denormal"},
      {"view 800 600 inf 0 0", "'inf' is not a number"},
      {"view 800 600 nan 0 0", "'nan' is not a number"},
      {"view 800 600 1e306 0 0", "the view reaches beyond the largest world coordinate"},
      {"view 800 600 1e305 1.7e308 0", "the view reaches beyond the largest world coordinate"},
      {"view 800 600 1e-300 1 0", "the scale is too small for a pixel to show its own world point at this position"},
      {"view 4096 4096 1 0 0", ""},
      {"view 800 600 1e-300 0 0", ""},
  };
  for (const auto& [script, error] : cases) {
    // Puts a known view back before each case, so a refused line that changed the width or the
    // scale would show.
    ASSERT_EQ(Run("view 200 100 2 5 5\n"), "");
    EXPECT_EQ(Run(script + "\n"), error) << script;
    if (!error.empty()) {
      EXPECT_EQ(application_->view().geometry().width, 200) << script;
      EXPECT_EQ(application_->view().geometry().scale, 2.0) << script;
    }
  }
}

TEST_F(ScriptStatementsTest, RunTakesANameWithBlanksQuoted) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"run \"No Such Command\"", "no class is registered as 'No Such Command' (a name shared by two classes is run by class identifier)"},
      {"run \"Shake Command", "a text has no closing quote"},
      {"run Line_Command one two", "expected: run PROGID [ARGUMENT], run {CLSID} [ARGUMENT] or run \"PROG ID\" [ARGUMENT]"},
  };
  // Quotes make a name with blanks one word, so the first case gets as far as the class lookup.
  // The other two fail on their form: a quote left open, and two arguments where one is allowed.
  for (const auto& refused : cases) EXPECT_EQ(Run(std::string(refused.script) + "\n"), refused.error) << refused.script;
}

TEST_F(ScriptStatementsTest, AnswerIsGivenByTheNextMessageBox) {
  ASSERT_EQ(Run("answer IDNO\n"), "");
  // The box returns the prepared answer at once, without waiting for a user.
  EXPECT_EQ(MessageBox(nullptr, "Replace it?", "Sketch", MB_YESNO), IDNO);
  EXPECT_EQ(Run("answer MAYBE\n"), "the answer is IDOK, IDCANCEL, IDYES or IDNO");
}

TEST_F(ScriptStatementsTest, RegistryStatementMakesKeysAndTypedValues) {
  // A line with a key alone creates the key. A whole number is stored as REG_DWORD and other text
  // as REG_SZ, and the name - stands for the key's unnamed value, which is read below with an
  // empty name.
  ASSERT_EQ(Run("registry HKEY_LOCAL_MACHINE\\Software\\Probe\\Switch\n"
                "registry HKEY_CURRENT_USER\\Software\\Probe Count 7\n"
                "registry HKEY_CURRENT_USER\\Software\\Probe - \"two words\"\n"),
            "");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Probe\\Switch", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Probe", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD count = 0;
  DWORD size = sizeof count;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&count), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(count, 7u);
  char text[32] = {};
  // The query above overwrote size with the 4 bytes it returned, so it is set again to the room in
  // text.
  size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_STREQ(text, "two words");
  RegCloseKey(key);
  EXPECT_EQ(Run("registry HKEY_NOWHERE\\Software x 1\n"),
            "a registry key starts with HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_USERS");
  // A key alone is accepted above, but a name without a value is refused.
  EXPECT_EQ(Run("registry HKEY_CURRENT_USER\\Software\\Probe Count\n"), "a registry value needs a name and a value");
}

}  // namespace

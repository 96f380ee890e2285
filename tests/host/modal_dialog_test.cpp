// Headless modal dialogs and property sheets as a person drives them: the
// exchange runs in the dialog's order and stops at the first refused value,
// which keeps the dialog open; a sheet validates the page it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/control/standard_controls.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/module_state.h"
#include "platform/mfc/property_sheet.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/module.h"
#include "tests/platform/temp_folder.h"

namespace {

// The fixture writes this text to a file and loads it as a resource library. The exchanges below
// name the same control ids, and 1 and 2 are IDOK and IDCANCEL.
constexpr const char* kTemplates = R"(
dialog 7101 100 60 "Zones"
  control 201 CHECKBOX "Pause" 0 0 40 10
  control 202 EDIT "" 0 12 30 12
  control 203 EDIT "" 0 26 30 12
  control 1 DEFBUTTON "OK" 0 40 30 12
  control 2 BUTTON "Cancel" 40 40 30 12
end
dialog 7102 100 40 "Second" WS_CHILD DS_CONTROL
  control 301 EDIT "" 0 0 30 12
end
)";

// The person: a list of actions run once the dialog is shown.
class ScriptedDriver : public platform::ModalDriver {
 public:
  // Runs inside DoModal, so a script that wants IDOK has to press it. Left unset, Drive returns at
  // once and DoModal gives IDCANCEL.
  std::function<void(platform::ModalWindow&)> actions;
  std::vector<std::string> events;
  void Opened(platform::ModalWindow& window, int page) override {
    events.push_back("open " + window.Caption() + " " + std::to_string(page));
  }
  void Drive(platform::ModalWindow& window) override {
    if (actions) actions(window);
  }
  void PageShown(HWND, UINT templateId) override { events.push_back("shown " + std::to_string(templateId)); }
  void PageTaken(HWND, UINT templateId) override { events.push_back("taken " + std::to_string(templateId)); }
  void Closed(platform::ModalWindow&, int button) override { events.push_back("closed " + std::to_string(button)); }
};

// Records the order in which its exchange reads the controls.
class ZonesDialog : public CDialog {
 public:
  ZonesDialog() : CDialog(7101) {}
  int pause = 1;
  int first = 4;
  int second = 7;
  std::vector<std::string> read;
  // Works in both directions: it fills the controls from the members and, with m_bSaveAndValidate
  // set, reads them back. Each push asks Failed() first, so an id is recorded when neither its
  // control nor an earlier one was refused.
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Check(exchange, 201, pause);
    if (exchange->m_bSaveAndValidate && !exchange->Failed()) read.push_back("201");
    DDX_Text(exchange, 202, first);
    // Has to follow the exchange of its own control directly, since it judges the number just read
    // and a refusal puts the focus on that control.
    DDV_MinMaxInt(exchange, first, 3, 12);
    if (exchange->m_bSaveAndValidate && !exchange->Failed()) read.push_back("202");
    DDX_Text(exchange, 203, second);
    DDV_MinMaxInt(exchange, second, 3, 12);
    if (exchange->m_bSaveAndValidate && !exchange->Failed()) read.push_back("203");
  }
};

// Serves as both pages of a sheet, so the two share template 7102 and their events read alike. oks
// tells the page that was in front at OK from the one left earlier.
class SecondPage : public CPropertyPage {
 public:
  SecondPage() : CPropertyPage(7102) {}
  int value = 1;
  int oks = 0;
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Text(exchange, 301, value);
    DDV_MinMaxInt(exchange, value, 0, 9);
  }
  void OnOK() override { ++oks; }
};

class ModalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = LoadLibraryEx(folder_.Write("DIALOGS.RSL", kTemplates).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources_, nullptr) << platform::LastModuleError();
    // Saved before it is replaced, since TearDown has to put it back.
    savedResources_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_);
    RegisterStandardControlClasses();
    platform::SetModalDriver(&driver_);
  }
  // The driver is a member of the fixture and must not stay installed after it is gone. The
  // resource handle goes back before the library it names is freed.
  void TearDown() override {
    platform::SetModalDriver(nullptr);
    platform::ResetInputState();
    AfxSetResourceHandle(savedResources_);
    FreeLibrary(resources_);
  }

  static void Type(HWND edit, const std::string& text) {
    SetWindowText(edit, text.c_str());
  }
  // A button-up message alone counts as a click here. SendMessage returns after it has been
  // handled, so a script can look at the dialog right after pressing OK.
  static void Press(platform::ModalWindow& window, int button) {
    SendMessage(window.ShowControl(button), WM_LBUTTONUP, 0, 0);
  }
  std::vector<std::string> MessageBoxes() const { return trace_.TextsOf("messagebox"); }

  TempFolder folder_;
  HINSTANCE resources_ = nullptr;
  HINSTANCE savedResources_ = nullptr;
  ScriptedDriver driver_;
  platform::TraceRecorder trace_;
};

TEST_F(ModalDialogTest, InitialisationShowsTheMembersAndOkTakesThemInOrder) {
  ZonesDialog dialog;
  // pause starts at 1 and first at 4, hence the checked box and the text 4. The spaces around 9 do
  // not make it a refused value. Filling the controls records nothing in read, so its three ids
  // come from the one OK.
  driver_.actions = [](platform::ModalWindow& window) {
    EXPECT_EQ(SendMessage(window.ShowControl(201), BM_GETCHECK, 0, 0), BST_CHECKED);
    char text[16] = {};
    GetWindowText(window.ShowControl(202), text, static_cast<int>(sizeof text));
    EXPECT_STREQ(text, "4");
    SendMessage(window.ShowControl(201), WM_LBUTTONUP, 0, 0);  // a click clears the box
    Type(window.ShowControl(203), " 9 ");
    Press(window, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.pause, 0);
  EXPECT_EQ(dialog.second, 9);
  EXPECT_EQ(dialog.read, (std::vector<std::string>{"201", "202", "203"}));
  EXPECT_EQ(driver_.events, (std::vector<std::string>{"open Zones 0", "shown 7101", "taken 7101", "closed 1"}));
}

struct RefusedCase {
  const char* typed;
  const char* message;
};

// The first refused value stops the exchange: later controls are not read,
// its control has the focus, and the dialog stays open for another try.
TEST_F(ModalDialogTest, ARefusedValueShowsItsMessageAndKeepsTheDialogOpen) {
  const RefusedCase cases[] = {
      {"20", "Enter a whole number from 3 to 12."},
      {"2", "Enter a whole number from 3 to 12."},
      {"abc", "Enter a whole number."},
      {"", "Enter a whole number."},
  };
  for (const RefusedCase& each : cases) {
    SCOPED_TRACE(each.typed);
    ZonesDialog dialog;
    bool stillOpen = false;
    HWND focused = nullptr;
    HWND refused = nullptr;
    // Control 203 holds a good 11 at the first OK, so the refusal comes from 202 alone. IsOpen and
    // the focus are taken before the second OK, which ends the dialog.
    driver_.actions = [&](platform::ModalWindow& window) {
      refused = window.ShowControl(202);
      Type(refused, each.typed);
      Type(window.ShowControl(203), "11");
      Press(window, IDOK);
      stillOpen = window.IsOpen();
      focused = GetFocus();
      Type(refused, "6");
      Press(window, IDOK);
    };
    // Drops the boxes of the earlier cases, so the count of 1 below is this case's own.
    trace_.Clear();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focused, refused);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_TRUE(MessageBoxes().front().ends_with(std::string(": ") + each.message)) << MessageBoxes().front();
    // The refused try read the check box only; the second read all three.
    EXPECT_EQ(dialog.read, (std::vector<std::string>{"201", "201", "202", "203"}));
    EXPECT_EQ(dialog.first, 6);
    EXPECT_EQ(dialog.second, 11);
  }
}

TEST_F(ModalDialogTest, ADialogNobodyAnswersEndsAsByCancelAndTakesNothing) {
  // Takes out the driver SetUp installed, so nothing presses a button.
  platform::SetModalDriver(nullptr);
  ZonesDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.read.empty());
}

TEST_F(ModalDialogTest, ASheetValidatesThePageLeftAndOpensPagesAsTheyAreReached) {
  SecondPage first;
  SecondPage second;
  CPropertySheet sheet("Options", nullptr, 0);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  // The page accepts 0 to 9, so 12 keeps the sheet on page 0 and 3 lets it move on. The first page
  // is then hidden but keeps its window.
  driver_.actions = [&](platform::ModalWindow& window) {
    EXPECT_EQ(second.GetSafeHwnd(), nullptr) << "a page not yet shown has no window";
    Type(first.GetDlgItem(301), "12");
    EXPECT_FALSE(window.ShowPage(1)) << "the page left refuses its value";
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    Type(first.GetDlgItem(301), "3");
    EXPECT_TRUE(window.ShowPage(1));
    EXPECT_FALSE(IsWindowVisible(first.GetSafeHwnd()));
    Type(second.GetDlgItem(301), "8");
    Press(window, IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(first.value, 3);
  EXPECT_EQ(second.value, 8);
  // The platform's OK reaches the page in front; a sheet that wants every page hears it does so itself.
  EXPECT_EQ(first.oks, 0);
  EXPECT_EQ(second.oks, 1);
  // Both pages are reported taken at the closing OK, after both were shown; leaving the first page
  // checks its value without such an event. The refused try to leave adds no event either.
  EXPECT_EQ(driver_.events, (std::vector<std::string>{"open Options 0", "shown 7102", "shown 7102", "taken 7102",
                                                      "taken 7102", "closed 1"}));
}

TEST_F(ModalDialogTest, ASheetStartPageBeyondItsPagesOpensTheFirst) {
  SecondPage only;
  // The single page has index 0, so a start at 5 falls back to it. No actions are set, and the
  // sheet ends as by Cancel.
  CPropertySheet sheet("Options", nullptr, 5);
  sheet.AddPage(&only);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(driver_.events.front(), "open Options 0");
}

}  // namespace

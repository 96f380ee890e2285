// The dialog statements on list controls and unit fields: a list box and a
// drop-down list take the index of an entry, the log shows the entry's text,
// an index the list does not hold is refused in the log and changes nothing;
// a unit edit takes its text as a keyed-in value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sketch_host/dialog_driver.h"
#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "host/control/unit_edit.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/module_state.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/module.h"
#include "tests/platform/temp_folder.h"

namespace {

// Opens a real modal dialog from a text template and lets queued driver steps work its controls
// while DoModal runs. The fixture loads the template as a resource module and registers the
// control classes; the dialog fills its lists on opening and copies the chosen indexes out on OK.
// The tests then compare those indexes, the unit field's value and the lines the trace recorded.
constexpr const char* kTemplates = R"(
dialog 7201 100 60 "Lists"
  control 401 LISTBOX "" 0 0 40 40
  control 402 COMBOBOX "" 50 0 40 40
  control 403 "ZDistanceEdit" "" 0 30 40 12
  control 1 DEFBUTTON "OK" 0 44 30 12
  control 2 BUTTON "Cancel" 40 44 30 12
end
)";

class ListsDialog : public CDialog {
 public:
  // The template is looked up by this number when the dialog opens, so the resource handle must
  // already be set to the module that holds it.
  ListsDialog() : CDialog(7201) {}
  int picks = 0;
  int listChoice = -1;
  int comboChoice = -1;
  ZDistanceEdit length;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Ties the member to the window the template made, so that GetValue reads what was typed into
    // control 403.
    length.SubclassWindow(GetDlgItem(403));
    // Both lists get the same entries in this order: index 0 is Steel, 1 Brass and 2 Oak.
    for (const char* name : {"Steel", "Brass", "Oak"}) {
      SendMessage(GetDlgItem(401), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      SendMessage(GetDlgItem(402), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // LB_SETCURSEL by itself sends no LBN_SELCHANGE, so this count shows whether the driver also
    // notifies the dialog, as a pick by the user would.
    if (LOWORD(wParam) == 401 && HIWORD(wParam) == LBN_SELCHANGE) ++picks;
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    // The choices are read before the base call ends the dialog, since its controls are gone once
    // DoModal returns. A list without a choice gives -1.
    listChoice = static_cast<int>(SendMessage(GetDlgItem(401), LB_GETCURSEL, 0, 0));
    comboChoice = static_cast<int>(SendMessage(GetDlgItem(402), CB_GETCURSEL, 0, 0));
    CDialog::OnOK();
  }
};

class DialogStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = LoadLibraryEx(folder_.Write("LISTS.RSL", kTemplates).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources_, nullptr) << platform::LastModuleError();
    savedResources_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_);
    // The classes must exist before a dialog opens, because the template names its controls by
    // class.
    RegisterStandardControlClasses();
    ASSERT_TRUE(ZDistanceEdit::RegisterControlClass());
  }
  void TearDown() override {
    platform::ResetInputState();
    // The earlier handle goes back before the module is freed, so the current handle never refers
    // to an unloaded module.
    AfxSetResourceHandle(savedResources_);
    FreeLibrary(resources_);
  }
  using Step = sketch_host::ScriptDialogDriver::Step;
  using Kind = sketch_host::ScriptDialogDriver::StepKind;

  TempFolder folder_;
  HINSTANCE resources_ = nullptr;
  HINSTANCE savedResources_ = nullptr;
  sketch_host::ScriptDialogDriver driver_;
  platform::TraceRecorder trace_;
};

TEST_F(DialogStatementsTest, ListsTakeAnEntrysIndexAndTheLogShowsItsText) {
  ListsDialog dialog;
  // The steps are queued ahead of DoModal, which does not return until the dialog closes; the
  // press of IDOK at the end closes it.
  driver_.Queue({Kind::kSet, 401, "2"});
  driver_.Queue({Kind::kSet, 402, "1"});
  driver_.Queue({Kind::kSet, 403, "1 in"});
  driver_.Queue({Kind::kPress, IDOK, {}});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // One inch is 25.4 mm: the value is kept in millimetres, and the log shows it as 25.40 mm.
  EXPECT_DOUBLE_EQ(dialog.length.GetValue(), 25.4);
  EXPECT_EQ(dialog.listChoice, 2);
  EXPECT_EQ(dialog.comboChoice, 1);
  EXPECT_EQ(dialog.picks, 1) << "the list box tells its dialog of the pick";
  // The three controls are logged empty on opening, then once more after each set.
  EXPECT_EQ(trace_.TextsOf("dialog"), (std::vector<std::string>{"open Lists (page 0)", "7201 401 = ", "7201 402 = ", "7201 403 = ",
                                                                "7201 401 = Oak", "7201 402 = Brass",
                                                                "7201 403 = 25.40 mm", "close OK"}));
}

TEST_F(DialogStatementsTest, AnIndexTheListDoesNotHoldIsRefusedAndChangesNothing) {
  // With three entries, 3 is one past the last index, -1 is the value that means no choice, and
  // two is not a number.
  for (const char* value : {"3", "-1", "two"}) {
    SCOPED_TRACE(value);
    ListsDialog dialog;
    trace_.Clear();
    // A valid pick comes first, so an unchanged list box reads 0 and not -1. The combo box gets no
    // valid pick and must stay at -1.
    driver_.Queue({Kind::kSet, 401, "0"});
    driver_.Queue({Kind::kSet, 401, value});
    driver_.Queue({Kind::kSet, 402, value});
    driver_.Queue({Kind::kPress, IDOK, {}});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.listChoice, 0);
    EXPECT_EQ(dialog.comboChoice, -1);
    const std::vector<std::string> log = trace_.TextsOf("dialog");
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("401 has no entry ") + value), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("402 has no entry ") + value), log.end());
  }
}

}  // namespace

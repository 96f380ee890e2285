// The dimension affix dialog: its histories loaded newest first with the
// start texts, a confirmed text put at the top, the histories saved with the
// keys past a list's end deleted, its buttons heard by its owner, and the
// resource handle it switched put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation/dim_affix_dialog.h"
#include "framework/command/msg_target.h"
#include "host/application/application.h"
#include "host/control/control_messages.h"
#include "host/control/input_routing.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/input.h"
#include "platform/win32/window.h"
#include "tests/annotation/combo_items.h"
#include "tests/framework/test_locale.h"

namespace {

// Drives the affix dialog against a started host application, with the preference section
// "Dimension" as the storage it loads from and saves to. A test stores its keys first and then
// calls Open, because the lists are filled from what is stored by then. Confirm plays the user's
// typing, ComboItems reads a list back, and Stored looks at the keys after the dialog has gone.
// The owner given to the dialog is this recorder, which answers 0 and keeps the message numbers in
// order, so a test can compare them with the buttons pressed.
class MessageRecorder : public ZMsgTarget {
 public:
  LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
    messages.push_back(message);
    return 0;
  }
  std::vector<UINT> messages;
};

constexpr int kPrefixBox = 1519;
constexpr int kSubfixBox = 1523;

class DimAffixDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    owner_ = new MessageRecorder;
  }
  void TearDown() override {
    // The owner is given back through its interface count, not deleted, and before the application
    // shuts down. Dialogs are locals of the test bodies, so they are already gone and no longer
    // refer to it.
    owner_->CommandInterface()->Release();
    application_->Shutdown();
  }
  host::PreferenceSection& Section() { return *application_->preferences().stores[0]->Open(u"Dimension"); }
  void Store(const char16_t* key, const char16_t* text) {
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
    ASSERT_EQ(Section().values().Set(key, value), S_OK);
    VariantClear(&value);
  }
  // The stored text, or "-" when the key has none.
  std::string Stored(const char16_t* key) {
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(key);
    VARIANT value{};
    const HRESULT found = Section().values().Item(name, &value);
    VariantClear(&name);
    if (FAILED(found)) return "-";
    std::string text = platform::Utf16ToUtf8(value.bstrVal);
    VariantClear(&value);
    return text;
  }
  // As a person types into the box and leaves it.
  static void Confirm(DimAffixDlg& dialog, int box, const char* text) {
    const HWND combo = dialog.GetDlgItem(box);
    SetWindowText(combo, text);
    // Setting the text is not enough: the dialog takes it on the kill-focus notice, which carries
    // the box's id in the low word and the notification code in the high word.
    SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(box, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(combo));
  }
  std::unique_ptr<DimAffixDlg> Open() {
    auto dialog = std::make_unique<DimAffixDlg>(owner_, TestLocaleInstance(), nullptr);
    EXPECT_TRUE(dialog->IsBuilt());
    return dialog;
  }

  host::ComPtr<host::Application> application_;
  MessageRecorder* owner_ = nullptr;
};

TEST_F(DimAffixDialogTest, TheHistoryLoadsNewestFirstAndTheStartTextIsCurrent) {
  for (const char16_t* key : {u"Prefix0", u"Prefix1", u"Prefix2", u"Prefix3", u"Prefix4"}) {
    // key[6] is the digit after the six letters of "Prefix", so Prefix3 stores "p3".
    Store(key, (std::u16string(u"p") + key[6]).c_str());
  }
  Store(u"Prefix", u"2x");
  // Subfix0 is left out on purpose: a gap in the numbering must not end the loading.
  Store(u"Subfix1", u"b");
  auto dialog = Open();
  EXPECT_EQ(ComboItems(dialog->GetDlgItem(kPrefixBox)), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
  EXPECT_EQ(ComboItems(dialog->GetDlgItem(kSubfixBox)), (std::vector<std::string>{"b"}));
  // Both start as "x" so that the empty suffix below shows the call wrote it.
  CString prefix("x");
  CString suffix("x");
  ASSERT_EQ(dialog->GetAffixes(&prefix, &suffix, nullptr, nullptr), S_OK);
  EXPECT_EQ(prefix.str(), "2x");
  EXPECT_EQ(suffix.str(), "") << "no start text: empty";
}

TEST_F(DimAffixDialogTest, AConfirmedTextGoesToTheTopAndTheOldestOut) {
  for (const char16_t* key : {u"Prefix0", u"Prefix1", u"Prefix2", u"Prefix3", u"Prefix4"}) {
    Store(key, (std::u16string(u"p") + key[6]).c_str());
  }
  auto dialog = Open();
  const HWND prefixes = dialog->GetDlgItem(kPrefixBox);
  // The list is full at five, so "new" at the top pushes out "p4".
  Confirm(*dialog, kPrefixBox, "new");
  EXPECT_EQ(ComboItems(prefixes), (std::vector<std::string>{"new", "p0", "p1", "p2", "p3"}));
  Confirm(*dialog, kPrefixBox, "new");
  EXPECT_EQ(ComboItems(prefixes).size(), 5u) << "the same text again changes nothing";
  // "p1" is already further down but not at the top, so it is added again and "p3" drops out.
  Confirm(*dialog, kPrefixBox, "p1");
  EXPECT_EQ(ComboItems(prefixes), (std::vector<std::string>{"p1", "new", "p0", "p1", "p2"})) << "no check for copies";
  Confirm(*dialog, kPrefixBox, "");
  EXPECT_EQ(ComboItems(prefixes), (std::vector<std::string>{"p1", "new", "p0", "p1"})) << "an empty text only pushes out";
  CString prefix;
  dialog->GetAffixes(&prefix, nullptr, nullptr, nullptr);
  EXPECT_EQ(prefix.str(), "");
}

TEST_F(DimAffixDialogTest, SavingFollowsTheListsAndDeletesTheKeysPastTheirEnd) {
  for (const char16_t* key : {u"Suffix0", u"Suffix1", u"Suffix2", u"Suffix3", u"Suffix4"}) Store(key, u"old");
  {
    auto dialog = Open();
    Confirm(*dialog, kPrefixBox, "2x");
    // Empty confirmations push out without adding: four are left.
    Confirm(*dialog, 1522, "s");
    // From five "old" entries: "s" gives s and four old, the empty text drops one, "t" fits into
    // the free place, and the second empty text drops another, leaving t, s, old, old.
    Confirm(*dialog, 1522, "");
    Confirm(*dialog, 1522, "t");
    Confirm(*dialog, 1522, "");
  }
  EXPECT_EQ(Stored(u"Prefix0"), "2x");
  EXPECT_EQ(Stored(u"Prefix1"), "-");
  EXPECT_EQ(Stored(u"Prefix"), "-") << "the start text is the command's to write";
  EXPECT_EQ(Stored(u"Suffix0"), "t");
  EXPECT_EQ(Stored(u"Suffix1"), "s");
  EXPECT_EQ(Stored(u"Suffix2"), "old");
  EXPECT_EQ(Stored(u"Suffix3"), "old");
  // The fifth key held "old" before; with four entries left it has to be deleted, or the next
  // dialog would load it again.
  EXPECT_EQ(Stored(u"Suffix4"), "-");
  auto again = Open();
  EXPECT_EQ(ComboItems(again->GetDlgItem(1522)), (std::vector<std::string>{"t", "s", "old", "old"}))
      << "entries pushed out stay out";
}

TEST_F(DimAffixDialogTest, ItsButtonsReachTheOwnerAndLeaveItOpen) {
  auto dialog = Open();
  ShowWindow(dialog->m_hWnd, SW_SHOW);
  for (int button : {IDOK, DimAffixDlg::kApplyButton, IDCANCEL}) {
    SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  }
  // One message for each press, in the order OK, Apply, Cancel.
  EXPECT_EQ(owner_->messages, (std::vector<UINT>{1525, 1526, 1527}));
  EXPECT_TRUE(IsWindowVisible(dialog->m_hWnd));
  EXPECT_EQ(platform::ShownModelessDialog(), dialog.get());
}

TEST_F(DimAffixDialogTest, ItsKeysMoveTheFocusAndPressItsButtons) {
  auto dialog = Open();
  ShowWindow(dialog->m_hWnd, SW_SHOW);
  SetFocus(dialog->GetDlgItem(kPrefixBox));
  // The focus is asked for anew at each key, because Tab has moved it to another box.
  DeliverInput(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1522) << "the suffix box is next";
  DeliverInput(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
  DeliverInput(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(owner_->messages, (std::vector<UINT>{DimAffixDlg::kOkMessage, DimAffixDlg::kCancelMessage}));
  // The input state outlives the dialog and would carry over into the next test.
  platform::ResetInputState();
}

TEST_F(DimAffixDialogTest, TheResourceHandleIsPutBack) {
  // Taken before Open, since building the dialog switches the handle for a while.
  const HINSTANCE before = AfxGetResourceHandle();
  auto dialog = Open();
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace

// The affix dialog: loading each box's history and start text, putting a
// confirmed text at the top of its history, and saving the histories.
#include "annotation/dim_affix_dialog.h"

#include <memory>
#include <string>

#include "framework/command/msg_target.h"
#include "framework/preferences/pref_accessor.h"
#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/dialog_navigation.h"
#include "platform/win32/window.h"

namespace {

constexpr const char* kSection = "Dimension";

struct AffixBox {
  int id;
  const char* startKey;  // also the stem of its history keys: "Prefix0" ... "Prefix4"
};

// In the order the dialog loads and saves them; the index is the text's.
constexpr AffixBox kBoxes[] = {{1519, "Prefix"}, {1522, "Suffix"}, {1521, "Superfix"}, {1523, "Subfix"}};

std::string HistoryKey(const AffixBox& box, int index) { return box.startKey + std::to_string(index); }

std::string ItemText(HWND combo, int index) {
  const auto length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// A string value of the section, or false when there is none.
bool ReadText(SkPrefAccessor& preferences, const std::string& key, std::string* text) {
  char* value = nullptr;
  if (FAILED(preferences.GetString(kSection, key.c_str(), &value)) || value == nullptr) return false;
  const std::unique_ptr<char[]> owned(value);
  *text = value;
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(DimAffixDlg, CDialog)
  MapNotification<&DimAffixDlg::OnPrefixChanged>(CBN_KILLFOCUS, 1519),
  MapNotification<&DimAffixDlg::OnPrefixChanged>(CBN_SELENDOK, 1519),
  MapNotification<&DimAffixDlg::OnSuffixChanged>(CBN_KILLFOCUS, 1522),
  MapNotification<&DimAffixDlg::OnSuffixChanged>(CBN_SELENDOK, 1522),
  MapNotification<&DimAffixDlg::OnSuperfixChanged>(CBN_KILLFOCUS, 1521),
  MapNotification<&DimAffixDlg::OnSuperfixChanged>(CBN_SELENDOK, 1521),
  MapNotification<&DimAffixDlg::OnSubfixChanged>(CBN_KILLFOCUS, 1523),
  MapNotification<&DimAffixDlg::OnSubfixChanged>(CBN_SELENDOK, 1523),
  MapCommand<&DimAffixDlg::OnButton1007>(DimAffixDlg::kApplyButton),
END_MESSAGE_MAP()

DimAffixDlg::DimAffixDlg(ZMsgTarget* owner, HINSTANCE instance, CWnd* parent)
    : CDialog(kTemplateId, parent), owner_(owner), instance_(instance) {
  // The template is found through the current resource handle; the caller's
  // handle is put back so that the module's own lookups are not redirected.
  const HINSTANCE before = AfxGetResourceHandle();
  RegisterStandardControlClasses();
  AfxSetResourceHandle(instance_);
  Create(kTemplateId, parent);
  AfxSetResourceHandle(before);
}

DimAffixDlg::~DimAffixDlg() {
  if (m_hWnd != nullptr) SaveHistory();
  for (CString& text : texts_) text = CString();
}

BOOL DimAffixDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SkPrefAccessor preferences;
  if (FAILED(preferences.Open(SkPrefAccessor::kFirstStore))) return TRUE;
  for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
    const HWND combo = GetDlgItem(kBoxes[i].id);
    if (combo == nullptr) continue;
    std::string text;
    for (int index = 0; index < kHistoryLength; ++index) {
      if (ReadText(preferences, HistoryKey(kBoxes[i], index), &text)) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      }
    }
    if (ReadText(preferences, kBoxes[i].startKey, &text)) {
      texts_[i] = text;
      SetWindowText(combo, text.c_str());
    }
  }
  return TRUE;
}

void DimAffixDlg::UpdateHistory(std::size_t box) {
  const HWND combo = GetDlgItem(kBoxes[box].id);
  if (combo == nullptr) return;
  const std::string text = platform::WindowText(combo);
  if (text == texts_[box].str()) return;
  // No check for a copy further down: a text used again goes to the top again.
  if (SendMessage(combo, CB_GETCOUNT, 0, 0) >= kHistoryLength) {
    SendMessage(combo, CB_DELETESTRING, kHistoryLength - 1, 0);
  }
  if (!text.empty()) SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  texts_[box] = text;
}

void DimAffixDlg::SaveHistory() {
  SkPrefAccessor preferences;
  if (FAILED(preferences.Open(SkPrefAccessor::kFirstStore))) return;
  for (const AffixBox& box : kBoxes) {
    const HWND combo = GetDlgItem(box.id);
    if (combo == nullptr) continue;
    const auto count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < kHistoryLength; ++index) {
      const std::string key = HistoryKey(box, index);
      // Keys past the list's end go, or entries pushed out would come back
      // at the next load.
      const HRESULT result = index < count ? preferences.SetString(kSection, key.c_str(), ItemText(combo, index).c_str())
                                           : preferences.DeleteValue(kSection, key.c_str());
      if (FAILED(result)) return;
    }
  }
}

HRESULT DimAffixDlg::GetAffixes(CString* prefix, CString* suffix, CString* superfix, CString* subfix) const {
  CString* outs[] = {prefix, suffix, superfix, subfix};
  for (std::size_t i = 0; i < std::size(outs); ++i) {
    if (outs[i] != nullptr) *outs[i] = texts_[i];
  }
  return S_OK;
}

void DimAffixDlg::LoadCurrentTexts(const std::array<std::string, 4>& texts) {
  for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
    texts_[i] = texts[i];
    if (const HWND combo = GetDlgItem(kBoxes[i].id); combo != nullptr) SetWindowText(combo, texts[i].c_str());
  }
}

void DimAffixDlg::OnOK() { Notify(kOkMessage); }

void DimAffixDlg::OnCancel() { Notify(kCancelMessage); }

void DimAffixDlg::OnButton1007() { Notify(kApplyMessage); }

void DimAffixDlg::Notify(UINT message) {
  if (owner_ != nullptr) owner_->WindowProc(message, 0, 0);
}

BOOL DimAffixDlg::PreTranslateMessage(MSG* message) {
  return IsDialogMessage(m_hWnd, message) ? TRUE : CDialog::PreTranslateMessage(message);
}

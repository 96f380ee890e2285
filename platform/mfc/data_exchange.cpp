// Exchange of check boxes and integer edits, and the integer range checks,
// with the messages the platform shows for a refused value.
#include "platform/mfc/data_exchange.h"

#include <charconv>
#include <string>

#include "platform/mfc/dialog.h"
#include "platform/mfc/win_app.h"
#include "platform/win32/message_box.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

// Moves integers and check box states between variables and dialog controls, in the direction
// m_bSaveAndValidate gives, and reports refused input. Each exchange prepares its control first,
// so a range check must directly follow the exchange of its own field for Fail to focus the right
// control. After a failure the later exchanges and checks return without touching anything.
void AfxShowRefusal(const std::string& text) {
  const CWinApp* application = AfxGetApp();
  ::MessageBox(nullptr, text.c_str(), application != nullptr ? application->m_pszAppName : nullptr,
               MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// Blanks around the number are allowed, as a person may leave them.
bool ParseInteger(const std::string& text, int* value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
  if (*begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, *value);
  // Both tests are needed: "12a" parses as 12 but stops before the end, while 99999999999 is read
  // to the end with a range error.
  return error == std::errc() && stop == end;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  // A failed lookup also replaces the earlier control, so a later Fail cannot focus an unrelated
  // one.
  lastControl_ = m_pDlgWnd != nullptr ? m_pDlgWnd->GetDlgItem(id) : nullptr;
  return lastControl_;
}

void CDataExchange::Fail() {
  failed_ = true;
  if (lastControl_ != nullptr) SetFocus(lastControl_);
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
  if (exchange->Failed()) return;
  const HWND control = exchange->PrepareCtrl(id);
  if (control == nullptr) return;
  if (exchange->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
  } else {
    SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
  if (exchange->Failed()) return;
  const HWND control = exchange->PrepareCtrl(id);
  if (control == nullptr) return;
  if (!exchange->m_bSaveAndValidate) {
    SetWindowText(control, std::to_string(value).c_str());
    return;
  }
  char text[64] = {};
  GetWindowText(control, text, static_cast<int>(sizeof text));
  // On refusal the variable keeps its former value, since std::from_chars writes only on success.
  if (!ParseInteger(text, &value)) {
    AfxShowRefusal("Enter a whole number.");
    exchange->Fail();
  }
}

namespace {

// The long long parameters hold the full range of both int and UINT, so 4294967295 is compared as
// itself and not as -1. Values being shown are not checked.
void RefuseOutside(CDataExchange* exchange, long long value, long long minimum, long long maximum) {
  if (exchange->Failed() || !exchange->m_bSaveAndValidate) return;
  if (value >= minimum && value <= maximum) return;
  AfxShowRefusal("Enter a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum) + ".");
  exchange->Fail();
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum) {
  RefuseOutside(exchange, value, minimum, maximum);
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum) {
  RefuseOutside(exchange, value, minimum, maximum);
}

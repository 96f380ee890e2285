// The exchange of unsigned and decimal numbers, texts and radio groups, and
// the length check, beside the integer forms.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/mfc/data_exchange.h"
#include "platform/mfc/dialog.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

// The button type bits of a button's style; radio buttons are 4 and 9.
constexpr LONG_PTR kButtonTypeMask = 0xF;

std::string ControlText(HWND control) {
  char text[512] = {};
  GetWindowText(control, text, static_cast<int>(sizeof text));
  return text;
}

// Text of blanks alone gives an empty string, which the number exchanges refuse.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsRadio(HWND control) {
  // The low four bits hold a type number, not separate flags, so they are compared whole: style
  // 0x50010009 gives 9, a radio button.
  const LONG_PTR type = GetWindowLongPtr(control, GWL_STYLE) & kButtonTypeMask;
  return type == 0x4 || type == 0x9;
}

// Prepares the control; null when the exchange stopped or the dialog lacks it.
HWND Prepared(CDataExchange* exchange, int id) { return exchange->Failed() ? nullptr : exchange->PrepareCtrl(id); }

}  // namespace

void DDX_Text(CDataExchange* exchange, int id, UINT& value) {
  const HWND control = Prepared(exchange, id);
  if (control == nullptr) return;
  if (!exchange->m_bSaveAndValidate) {
    SetWindowText(control, std::to_string(value).c_str());
    return;
  }
  const std::string text = Trimmed(ControlText(control));
  char* end = nullptr;
  const unsigned long long read = std::strtoull(text.c_str(), &end, 10);
  // std::strtoull accepts a minus and wraps the result, so the sign is refused separately. Reading
  // into 64 bits lets 4294967296 be seen as too large instead of becoming 0, and longer numbers
  // saturate and are refused too. The end pointer catches trailing text such as "12a".
  if (text.empty() || text[0] == '-' || *end != '\0' || read > 0xFFFFFFFFull) {
    AfxShowRefusal("Enter a whole number.");
    exchange->Fail();
    return;
  }
  value = static_cast<UINT>(read);
}

void DDX_Text(CDataExchange* exchange, int id, double& value) {
  const HWND control = Prepared(exchange, id);
  if (control == nullptr) return;
  if (!exchange->m_bSaveAndValidate) {
    // The shortest text that reads back as the same number.
    char text[64] = {};
    // std::to_chars writes no terminator; the zeroed buffer and the byte held back supply it.
    std::to_chars(text, text + sizeof text - 1, value);
    SetWindowText(control, text);
    return;
  }
  const std::string text = Trimmed(ControlText(control));
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  // std::strtod also reads "inf" and "nan", and returns infinity for 1e999, so the finite test
  // refuses all three.
  if (text.empty() || *end != '\0' || !std::isfinite(read)) {
    AfxShowRefusal("Enter a number.");
    exchange->Fail();
    return;
  }
  value = read;
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
  const HWND control = Prepared(exchange, id);
  if (control == nullptr) return;
  if (exchange->m_bSaveAndValidate) {
    // Unlike the number forms, the text is kept with its surrounding blanks.
    value = CString(ControlText(control));
  } else {
    SetWindowText(control, value);
  }
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maximum) {
  if (exchange->Failed()) return;
  if (!exchange->m_bSaveAndValidate) {
    // No id is passed, so this relies on the text exchange of the same field having run just
    // before.
    if (const HWND control = exchange->LastControl()) {
      SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(maximum), 0);
    }
    return;
  }
  if (value.GetLength() <= maximum) return;
  AfxShowRefusal("Enter no more than " + std::to_string(maximum) + " characters.");
  exchange->Fail();
}

void DDX_Radio(CDataExchange* exchange, int firstId, int& value) {
  const HWND first = Prepared(exchange, firstId);
  if (first == nullptr) return;
  int index = 0;
  // Set before the walk so that a group with no checked button leaves -1.
  if (exchange->m_bSaveAndValidate) value = -1;
  // The walk follows sibling order and ends at the first control that is not a radio button, so
  // the group's buttons must be adjacent.
  for (HWND button = first; button != nullptr && IsRadio(button); button = GetWindow(button, GW_HWNDNEXT), ++index) {
    // The first button is exempt because it normally carries WS_GROUP itself; on a later button
    // the style marks the next group.
    if (button != first && (GetWindowLongPtr(button, GWL_STYLE) & WS_GROUP) != 0) break;
    if (exchange->m_bSaveAndValidate) {
      if (SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      // Every button in the group is set, not just the chosen one: with value 1 and three buttons
      // they get 0, 1, 0, and with -1 all are cleared.
      SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : 0, 0);
    }
  }
}

// The sheet-name dialog: the name in one edit, at most fifteen characters,
// selected whole when the dialog opens so that typing replaces it.
#include "sheets/sheet_name_dialog.h"

#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "platform/mfc/data_exchange.h"
#include "platform/win32/input.h"

namespace {
constexpr UINT kTemplateId = 6076;
constexpr int kNameEdit = 1005;
}  // namespace

// The edit is the platform's own control, whose class may not be registered yet.
CSheetNameDlg::CSheetNameDlg() : CDialog(kTemplateId) { RegisterStandardControlClasses(); }

void CSheetNameDlg::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, kNameEdit, name);
  DDV_MaxChars(exchange, name, kMaxNameLength);
}

BOOL CSheetNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (const HWND edit = GetDlgItem(kNameEdit)) {
    ::SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
  }
  return FALSE;  // the focus is set
}

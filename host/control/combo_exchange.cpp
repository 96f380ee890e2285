// The selected entry of a combo box read or set through dialog data exchange.
#include "host/control/combo_exchange.h"

#include "host/control/control_messages.h"
#include "platform/mfc/dialog.h"

void DDX_CBIndex(CDataExchange* exchange, int id, int& index) {
  if (exchange->Failed()) return;
  const HWND control = exchange->PrepareCtrl(id);
  if (control == nullptr) return;
  if (exchange->m_bSaveAndValidate) {
    index = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
  } else {
    SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

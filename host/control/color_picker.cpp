// The colour picker's creation and the user's pick, reported to the parent
// as a command of the picker's id.
#include "host/control/color_picker.h"

#include "host/control/control_messages.h"
#include "platform/win32/messages.h"

DEFINE_RUNTIME_CLASS(ZColorPicker, ZDropdown, nullptr)

BOOL ZColorPicker::Create(CWnd* parent, int x, int y, DWORD style, UINT id) {
  if (!CreatePopup(parent, style, id)) return FALSE;
  id_ = id;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL ZColorPicker::PickColor(COLORREF color) {
  if (!IsDroppedDown()) return FALSE;
  color_ = color;
  ClosePicked(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), ZCPN_COLORPICKED));
  return TRUE;
}

// The host's button and spacer control classes: a state button keeps its
// pressed state through clicks, and a drop-down button asks its owner for
// the drop-down instead of reporting a click.
#include "host/control/button.h"

#include "host/control/control_class.h"
#include "host/control/control_messages.h"
#include "platform/win32/messages.h"

DEFINE_RUNTIME_CLASS(ZButton, CWnd, nullptr)
DEFINE_RUNTIME_CLASS(ZSpacer, CWnd, nullptr)

BEGIN_MESSAGE_MAP(ZButton, CWnd)
  MapMessage<&ZButton::OnClick>(BM_CLICK),
  MapMessage<&ZButton::OnClick>(WM_LBUTTONUP),
  MapMessage<&ZButton::OnGetState>(BM_GETSTATE),
END_MESSAGE_MAP()

BOOL ZButton::RegisterControlClass() {
  return RegisterHostControlClass("ZButton", "Button", []() -> CWnd* { return new ZButton; });
}

UINT ZButton::GetState() const {
  return m_hWnd != nullptr && SendMessage(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? kStateOn : 0;
}

LRESULT ZButton::OnGetState(WPARAM, LPARAM) { return static_cast<LRESULT>(GetState()); }

LRESULT ZButton::OnClick(WPARAM, LPARAM) {
  const HWND parent = GetParent(m_hWnd);
  const auto id = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
  if ((GetWindowLongPtr(m_hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_SPLITBUTTON) {
    NMHDR header{m_hWnd, id, ZBN_DROPDOWN};
    SendMessage(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    return 0;
  }
  if (style_ == kStateButton) {
    SendMessage(m_hWnd, BM_SETCHECK, GetState() != 0 ? BST_UNCHECKED : BST_CHECKED, 0);
  }
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
  return 0;
}

BOOL ZSpacer::RegisterControlClass() {
  return RegisterHostControlClass("ZSpacer", "Static", []() -> CWnd* { return new ZSpacer; });
}

// The pickers' popup window: made for a parent, opened below a button,
// closed by a pick that the parent then hears of.
#include "host/control/dropdown.h"

#include "host/control/standard_controls.h"
#include "platform/win32/messages.h"

DEFINE_RUNTIME_CLASS(ZDropdown, CWnd, nullptr)

namespace {

constexpr const char* kDropdownClass = "ZDropdown";

}  // namespace

ZDropdown::~ZDropdown() { DestroyWindow(); }

BOOL ZDropdown::CreatePopup(CWnd* parent, DWORD style, UINT id) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr) return FALSE;
  RegisterPlainWindowClass(kDropdownClass);
  // Never visible at creation: it opens when a button asks for it.
  const HWND window = CreateWindowEx(0, kDropdownClass, "", (style & ~WS_VISIBLE) | WS_POPUP, 0, 0, 120, 160,
                                     parent->GetSafeHwnd(), static_cast<INT_PTR>(id), nullptr, nullptr);
  if (window == nullptr || !SubclassWindow(window)) return FALSE;
  parent_ = parent->GetSafeHwnd();
  return TRUE;
}

BOOL ZDropdown::DestroyWindow() {
  const HWND window = m_hWnd;
  const BOOL destroyed = window != nullptr && ::DestroyWindow(window);
  UnsubclassWindow();
  parent_ = nullptr;
  return destroyed;
}

BOOL ZDropdown::ShowDropDown(CWnd* button) {
  if (m_hWnd == nullptr) return FALSE;
  if (button != nullptr && button->GetSafeHwnd() != nullptr) {
    RECT rect;
    GetWindowRect(button->GetSafeHwnd(), &rect);
    SetWindowPos(m_hWnd, nullptr, rect.left, rect.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(m_hWnd, SW_SHOW);
  return TRUE;
}

bool ZDropdown::IsDroppedDown() const {
  return m_hWnd != nullptr && (GetWindowLongPtr(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void ZDropdown::ClosePicked(UINT message, WPARAM wParam) {
  ShowWindow(m_hWnd, SW_HIDE);
  SendMessage(parent_, message, wParam, reinterpret_cast<LPARAM>(m_hWnd));
}

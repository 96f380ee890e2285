// Window message dispatch through the message map chain, WM_COMMAND routing
// by id and notification code, and default processing.
#include "platform/mfc/wnd.h"

#include "platform/win32/window.h"

DEFINE_RUNTIME_CLASS(CWnd, CCmdTarget, nullptr)

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers may send messages to their own window: each dispatch keeps the
  // message it serves for Default and puts the outer one back.
  const Message outer = current_;
  current_ = {message, wParam, lParam};
  LRESULT result = 0;
  if (OnWndMsg(message, wParam, lParam, &result) == FALSE) result = DefWindowProc(message, wParam, lParam);
  current_ = outer;
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam) == FALSE) return FALSE;
    *result = 1;
    return TRUE;
  }
  const MessageMapEntry* entry = FindMessageEntry(message);
  if (entry == nullptr) return FALSE;
  *result = entry->thunk(*this, message, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == 0) return FALSE;
  const int code = lParam != 0 ? HIWORD(wParam) : 0;
  return OnCmdMsg(id, code);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::DefWindowProc(m_hWnd, message, wParam, lParam) : 0;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }

// Window message dispatch through the message map chain, WM_COMMAND routing
// by id and notification code, default processing, and the subclassing that
// routes a real window's messages to its CWnd.
#include "platform/mfc/wnd.h"

#include <map>

DEFINE_RUNTIME_CLASS(CWnd, CCmdTarget, nullptr)

namespace {

std::map<HWND, CWnd*>& SubclassedWindows() {
  static std::map<HWND, CWnd*> windows;
  return windows;
}

}  // namespace

CWnd::~CWnd() { UnsubclassWindow(); }

BOOL CWnd::SubclassWindow(HWND window) {
  if (!IsWindow(window) || m_hWnd != nullptr || SubclassedWindows().contains(window)) return FALSE;
  m_hWnd = window;
  SubclassedWindows()[window] = this;
  previousProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::RouteMessage)));
  return TRUE;
}

HWND CWnd::UnsubclassWindow() {
  const HWND window = m_hWnd;
  if (window == nullptr) return nullptr;
  if (IsWindow(window)) SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
  SubclassedWindows().erase(window);
  m_hWnd = nullptr;
  previousProcedure_ = nullptr;
  return window;
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  const auto found = SubclassedWindows().find(window);
  return found != SubclassedWindows().end() ? found->second : nullptr;
}

LRESULT CWnd::RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* owner = FromHandlePermanent(window);
  if (owner == nullptr) return ::DefWindowProc(window, message, wParam, lParam);
  const LRESULT result = owner->WindowProc(message, wParam, lParam);
  // WM_DESTROY is the last message a window gets.
  if (message == WM_DESTROY) owner->UnsubclassWindow();
  return result;
}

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
  if (m_hWnd == nullptr) return 0;
  if (previousProcedure_ != nullptr) return CallWindowProc(previousProcedure_, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }

// The dialog manager's keys over the window tree: the tab order is the
// children's order, and the buttons are pressed by the commands they send.
#include "platform/win32/dialog_navigation.h"

#include <algorithm>
#include <vector>

#include "platform/win32/input.h"

namespace {

// Handles Tab, Return and Esc for a dialog before its windows see them. IsDialogMessage filters
// key-downs aimed at the dialog or its descendants, then either moves the focus through
// GetNextDlgTabItem or sends the dialog a WM_COMMAND. Return and Esc are first offered to the
// target control; Tab is not.
bool IsTabStop(HWND window) {
  return (GetWindowLongPtr(window, GWL_STYLE) & WS_TABSTOP) != 0 && IsWindowVisible(window) &&
         IsWindowEnabled(window);
}

bool TakesAllKeys(const MSG& message) {
  return (SendMessage(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)) &
          DLGC_WANTALLKEYS) != 0;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  // Climbs to the dialog's direct child; a control outside the dialog, or the dialog itself, ends
  // as null and the search starts at the first entry.
  HWND current = control;
  while (current != nullptr && GetParent(current) != dialog) current = GetParent(current);
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  if (children.empty()) return nullptr;
  if (previous) std::reverse(children.begin(), children.end());
  const auto at = std::find(children.begin(), children.end(), current);
  // With children A, B, C and B current, the scan visits C, A, B, or A, C, B when reversed. The
  // current child comes last, so a lone tab stop finds itself.
  const std::size_t start = at != children.end() ? static_cast<std::size_t>(at - children.begin()) + 1 : 0;
  for (std::size_t step = 0; step < children.size(); ++step) {
    const HWND candidate = children[(start + step) % children.size()];
    if (IsTabStop(candidate)) return candidate;
  }
  return nullptr;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  if (message == nullptr || dialog == nullptr || message->message != WM_KEYDOWN) return FALSE;
  if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
  switch (static_cast<int>(message->wParam)) {
    case VK_TAB:
      // GetKeyState is negative while the key is down. Tab counts as handled even when no tab stop
      // is found.
      if (const HWND next = GetNextDlgTabItem(dialog, message->hwnd, GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
      return TRUE;
    case VK_RETURN:
    case VK_ESCAPE: {
      if (TakesAllKeys(*message)) return FALSE;
      const int button = message->wParam == static_cast<WPARAM>(VK_RETURN) ? IDOK : IDCANCEL;
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The message loop's pretranslation step for key input: the windows that
// hold the target window, innermost first, may take the message.
#include "host/control/input_routing.h"

#include "platform/mfc/wnd.h"

BOOL PreTranslateInput(MSG* message) {
  if (message == nullptr) return FALSE;
  for (HWND window = message->hwnd; window != nullptr; window = GetParent(window)) {
    CWnd* holder = CWnd::FromHandlePermanent(window);
    if (holder != nullptr && holder->PreTranslateMessage(message)) return TRUE;
  }
  return FALSE;
}

void DeliverInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG queued{window, message, wParam, lParam, 0, {}};
  if (!PreTranslateInput(&queued)) SendMessage(window, message, wParam, lParam);
}


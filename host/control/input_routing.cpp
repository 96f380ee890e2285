// The message loop's pretranslation step for key input: the sections that
// hold the target window, innermost first, may take the message.
#include "host/control/input_routing.h"

#include "host/control/section_dlg.h"

namespace {

ZSectionDlg* SectionOf(HWND window) { return dynamic_cast<ZSectionDlg*>(CWnd::FromHandlePermanent(window)); }

}  // namespace

BOOL PreTranslateInput(MSG* message) {
  if (message == nullptr) return FALSE;
  for (HWND window = message->hwnd; window != nullptr; window = GetParent(window)) {
    ZSectionDlg* section = SectionOf(window);
    if (section != nullptr && section->PreTranslateMessage(message)) return TRUE;
  }
  return FALSE;
}

void DeliverInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG queued{window, message, wParam, lParam, 0, {}};
  if (!PreTranslateInput(&queued)) SendMessage(window, message, wParam, lParam);
}


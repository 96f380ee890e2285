// Message boxes with texts from the locale resources.
#include "framework/modify/res_message_wnd.h"

#include "platform/mfc/module_state.h"
#include "platform/mfc/string.h"
#include "platform/win32/message_box.h"

namespace {

constexpr int kNoCaption = -1;

}  // namespace

int SkResMessageWnd::ShowMessage(HINSTANCE resources, int textId, int captionId, UINT type) {
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  CString text;
  text.LoadString(static_cast<UINT>(textId));
  CString caption;
  // Without an id the caption stays an empty string, not a null pointer, for which MessageBox
  // would show its default title.
  if (captionId != kNoCaption) caption.LoadString(static_cast<UINT>(captionId));
  // Restored before the box opens, because its modal loop dispatches messages to handlers that may
  // load resources.
  AfxSetResourceHandle(previous);
  return ::MessageBox(nullptr, text, caption, type);
}

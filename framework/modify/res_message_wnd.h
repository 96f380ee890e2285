// SkResMessageWnd: message boxes whose text and caption are strings of a
// locale resource library. A window-less object: it is never given a window.
#pragma once

#include "platform/mfc/wnd.h"

class SkResMessageWnd : public CWnd {
 public:
  // captionId -1 shows no caption. The current resource handle is the same
  // afterwards. Answers the message box's answer.
  int ShowMessage(HINSTANCE resources, int textId, int captionId, UINT type);
};

// What the bars hold is the host's and is not drawn here.
#include "host/framekit/custom_frame.h"

#include <string>

#include "host/framekit/ribbon_bar.h"
#include "platform/trace.h"

BOOL ZCustomFrame::OnBarCheck(UINT barId) {
  const bool show = shown_.insert(barId).second;
  if (!show) shown_.erase(barId);
  platform::Trace("frame", "bar " + std::to_string(barId) + (show ? " shown" : " hidden"));
  return TRUE;
}

ZCustomFrame* GetCustomFrame() {
  static HWND window = nullptr;
  static ZCustomFrame frame;
  const HWND open = GetMainFrameWindow();
  if (open == nullptr) return nullptr;
  if (open != window) {
    window = open;
    frame = ZCustomFrame{};
  }
  return &frame;
}

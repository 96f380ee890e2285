// The main frame's picture flags, customisation windows and control bars:
// headless, opening a window or switching a bar is logged for the person
// reading the session.
#include "host/framekit/custom_frame.h"

#include <string>

#include "host/framekit/ribbon_bar.h"
#include "platform/trace.h"

void CCustomFrame::GetButtonLook(BOOL* largeButtons, BOOL* colorButtons) const {
  if (largeButtons != nullptr) *largeButtons = FALSE;
  if (colorButtons != nullptr) *colorButtons = FALSE;
}

BOOL CCustomFrame::DisplayToolbarManager() {
  platform::Trace("frame", "toolbar manager");
  return TRUE;
}

BOOL CCustomFrame::DisplayCustomizeDialog() {
  platform::Trace("frame", "customize dialog");
  return TRUE;
}

BOOL CCustomFrame::OnBarCheck(UINT barId) {
  const HWND open = GetMainFrameWindow();
  if (open == nullptr) return FALSE;
  if (open != window_) {
    window_ = open;
    shown_.clear();
  }
  const bool show = shown_.insert(barId).second;
  if (!show) shown_.erase(barId);
  platform::Trace("frame", "bar " + std::to_string(barId) + (show ? " shown" : " hidden"));
  return TRUE;
}

CCustomFrame* GetCustomFrame() {
  static CCustomFrame frame;
  return &frame;
}

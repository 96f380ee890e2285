// The main frame's picture flags and customisation windows: headless,
// opening a window is logged for the person reading the session.
#include "host/framekit/custom_frame.h"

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

CCustomFrame* GetCustomFrame() {
  static CCustomFrame frame;
  return &frame;
}

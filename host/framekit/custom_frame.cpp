// The main frame's customisation windows: headless, opening one is logged
// for the person reading the session.
#include "host/framekit/custom_frame.h"

#include "platform/trace.h"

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

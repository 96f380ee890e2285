// CCustomFrame: the host main frame's customisation windows, the toolbar
// manager and the customize dialog, as the customize command opens them.
// Headless, each opening is logged ("frame: toolbar manager").
#pragma once

#include "platform/win32/types.h"

class CCustomFrame {
 public:
  // TRUE when the window was shown.
  BOOL DisplayToolbarManager();
  BOOL DisplayCustomizeDialog();
};

// The application's main frame as a customisable frame; never null.
CCustomFrame* GetCustomFrame();

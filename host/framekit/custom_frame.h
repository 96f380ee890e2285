// CCustomFrame: the host main frame as its commands see it: the look its
// pictures take (large buttons, coloured buttons) and its customisation
// windows, the toolbar manager and the customize dialog. Headless, each
// opening is logged ("frame: toolbar manager").
#pragma once

#include "platform/win32/types.h"

class CCustomFrame {
 public:
  // Both flags are 0 in this host: small, plain pictures.
  void GetButtonLook(BOOL* largeButtons, BOOL* colorButtons) const;
  // TRUE when the window was shown.
  BOOL DisplayToolbarManager();
  BOOL DisplayCustomizeDialog();
};

// The application's main frame as a customisable frame; never null.
CCustomFrame* GetCustomFrame();

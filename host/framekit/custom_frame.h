// CCustomFrame: the host main frame as its commands see it: the look its
// pictures take (large buttons, coloured buttons), its customisation
// windows, the toolbar manager and the customize dialog, and its control
// bars shown and hidden by identifier. Headless, each
// opening is logged ("frame: toolbar manager").
#pragma once

#include <set>

#include "platform/win32/types.h"

class CCustomFrame {
 public:
  // Both flags are 0 in this host: small, plain pictures.
  void GetButtonLook(BOOL* largeButtons, BOOL* colorButtons) const;
  // TRUE when the window was shown.
  BOOL DisplayToolbarManager();
  BOOL DisplayCustomizeDialog();
  // Shows the bar when hidden and hides it when shown (logged
  // `frame: bar ID shown` or `hidden`); FALSE and nothing changes while no
  // main frame window is open. A frame window opened anew starts with every
  // bar hidden.
  BOOL OnBarCheck(UINT barId);
  bool IsBarShown(UINT barId) const { return shown_.contains(barId); }

 private:
  HWND window_ = nullptr;  // the frame window the shown bars belong to
  std::set<UINT> shown_;
};

// The application's main frame as a customisable frame; never null.
CCustomFrame* GetCustomFrame();

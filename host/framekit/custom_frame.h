// The main frame as the part environment's commands reach it: the frame
// window whose control bars (the part environment's tool bars) they show
// and hide by identifier.
#pragma once

#include <set>

#include "platform/win32/types.h"

class ZCustomFrame {
 public:
  // Shows the bar when hidden and hides it when shown (logged
  // `frame: bar ID shown` or `hidden`); TRUE.
  BOOL OnBarCheck(UINT barId);
  bool IsBarShown(UINT barId) const { return shown_.contains(barId); }

 private:
  std::set<UINT> shown_;  // every bar starts hidden
};

// The frame while the main frame window is open, else null; a frame opened
// anew starts with its bars hidden.
ZCustomFrame* GetCustomFrame();

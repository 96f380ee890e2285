// Where the indicator panel goes: just right of the cursor picture, moved to
// stay inside the view's uncovered client area together with the block the
// caller wants below it.
#pragma once

#include "platform/win32/types.h"

struct PanelSurroundings {
  RECT usable;       // client area less the scroll bars
  LONG cursorX = 0;  // the cursor's position in client coordinates
  LONG hotSpotX = 0; // the hot spot's column in the cursor picture
};

// The client area of the window less the width of a vertical and the height
// of a horizontal scroll bar, each while the window has that scroll range.
RECT UsableClientArea(HWND window);

// The panel moved so that it and the block below it (as wide as the block
// when that is wider) stay in the usable area: past the right edge it flips
// to end where the cursor picture starts, past the bottom it moves up.
RECT KeepPanelInView(RECT panel, SIZE block, const PanelSurroundings& around);

// The fixed system colour table.
#include "platform/win32/system_colors.h"

// Maps a colour index to a constant RGB value through a single switch with no state; an index
// without a case reads as black, just like COLOR_WINDOWTEXT.
COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);  // COLOR_WINDOWTEXT and every other
  }
}

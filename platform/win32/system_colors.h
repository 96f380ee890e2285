// The system colours (GetSysColor) of the headless desktop: fixed, so that
// what is drawn with them is the same on every machine.
#pragma once

#include "platform/win32/types.h"

inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// Black for an index that is not a system colour of this desktop.
COLORREF GetSysColor(int index);

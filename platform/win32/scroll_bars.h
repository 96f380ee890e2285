// The scroll ranges of windows: a window has a horizontal or vertical scroll
// bar while that range is not empty, which decides how much of its client
// area stays uncovered.
#pragma once

#include "platform/win32/types.h"

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

// An empty range (minimum equal to maximum) removes the bar. FALSE for a
// window that does not exist or another bar.
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
// 0 and 0 for a bar never given a range.
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

namespace platform {

// Called as a window is destroyed: its ranges go with it.
void ForgetWindowScrollBars(HWND window);

}  // namespace platform

// The sizes of the screen's fixed parts: cursors and scroll bars, the same
// on every machine so that what is placed beside them is placed alike.
#pragma once

#include "platform/win32/types.h"

inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;

// 0 for a metric this subset does not know.
int GetSystemMetrics(int index);

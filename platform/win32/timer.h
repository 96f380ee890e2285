// Timers on a simulated clock. Time moves only when the host advances it;
// due timers then fire in time order, each once for every interval that
// passed, as WM_TIMER to the window's procedure or a call of its TIMERPROC.
#pragma once

#include "platform/win32/types.h"

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD now);

// Replaces a timer with the same window and id. A null window gets a new id
// of its own. Intervals below 10 ms are 10 ms, as on the original platform.
// 0 for a window that does not exist.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT_PTR id);
// Milliseconds on the simulated clock.
DWORD GetTickCount();

namespace platform {

// Fires the timers that fall due within the next `ms` milliseconds. Timer
// callbacks may set and kill timers, including their own.
void AdvanceClock(DWORD ms);
DWORD ClockNow();
void KillTimersOf(HWND window);
// No timers and the clock back at 0.
void ResetClock();

}  // namespace platform

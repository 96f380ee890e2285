// Hook chains: procedures that see input before any window does. Only the
// keyboard chain is fed (by the host's key input); newest hook first.
#pragma once

#include "platform/win32/types.h"

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int HC_ACTION = 0;

// threadId 0 hooks every thread; otherwise only the thread named.
HHOOK SetWindowsHookEx(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
// Safe inside a hook call, also for the hook that is running.
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the next hook of the chain being run, whatever handle is passed (so
// a hook that has just removed itself can still pass the key on); 0 when
// none is left.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();

namespace platform {

// Runs the keyboard chain with HC_ACTION for a key going down or (bit 31 of
// keyData set) up; true when a hook ate the key.
bool FeedKeyboardHooks(WPARAM virtualKey, LPARAM keyData);

}  // namespace platform

// Simulated input state: which keys are held (set by the host as its script
// presses them), the mouse capture, the keyboard focus and the cursor
// position in screen coordinates.
#pragma once

#include "platform/win32/types.h"

// High bit set (negative) while the key is down; low bit toggles with each press.
SHORT GetKeyState(int virtualKey);
// High bit set while the key is down.
SHORT GetAsyncKeyState(int virtualKey);

// Answers the window that had the capture; that window receives
// WM_CAPTURECHANGED (lParam = the new owner) when it loses it.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// WM_KILLFOCUS to the window losing the focus (wParam = the new one), then
// WM_SETFOCUS to the window getting it (wParam = the old one). Answers the
// previous focus; null and no change for a window that does not exist.
HWND SetFocus(HWND window);
HWND GetFocus();

BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

namespace platform {

void SetKeyDown(int virtualKey, bool down);
// Makes GetCursorPos fail, for the callers' failure paths.
void SetCursorPosFailing(bool failing);
// All keys up, no capture, no focus, the cursor at (0, 0).
void ResetInputState();
// A destroyed window keeps neither capture nor focus; no message is sent.
void ForgetWindowInput(HWND window);

}  // namespace platform

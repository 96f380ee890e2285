// What the host's message loop does with the user's key input: a key message
// for a window is first offered to the windows it lies in (a section's
// accelerators, a dialog's navigation), innermost first, and delivered to the
// window only when none of them took it.
#pragma once

#include "platform/win32/window.h"

// TRUE when one of them took the message.
BOOL PreTranslateInput(MSG* message);
// PreTranslateInput, then SendMessage when none took it.
void DeliverInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);


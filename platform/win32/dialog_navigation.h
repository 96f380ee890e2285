// The dialog manager's keys: Tab and Shift+Tab move the focus between a
// dialog's tab stops, Return presses its default button and Esc its Cancel,
// unless the focused control takes the key itself.
#pragma once

#include "platform/win32/messages.h"
#include "platform/win32/window.h"

// Dialog navigation asks the focused control which keys it takes itself.
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;

// The dialog's next (previous) child after control that is a visible,
// enabled tab stop, wrapping round; a control inside a child counts as that
// child. Null when the dialog has none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// TRUE when message was a key-down the dialog manager took for dialog, which
// then has acted on it; FALSE leaves the message to its window.
BOOL IsDialogMessage(HWND dialog, MSG* message);

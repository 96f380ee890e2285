// The window procedures of the standard control classes, each in a file of
// its own; standard_controls.cpp registers them.
#pragma once

#include "platform/win32/window.h"

LRESULT EditControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SpinControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Typing into a text with a selection, as an edit field and a combo box's
// edit part both do: a character replaces the selection, Backspace deletes
// it or the character before the caret.
#pragma once

#include <string>

#include "platform/win32/window.h"

struct TextSelection {
  std::size_t start = 0;
  std::size_t end = 0;  // the caret
};

// Applies one typed character (Backspace is 8) to the window's text and
// selection; answers whether the text changed. Control characters other than
// Backspace change nothing.
bool TypeCharacter(HWND window, TextSelection& selection, WPARAM character);
// EM_SETSEL semantics: end -1 (or past the text) is the end of the text; start
// -1 removes the selection, leaving the caret at the end.
void SelectText(HWND window, TextSelection& selection, LPARAM start, LPARAM end);
// Tells the parent (WM_COMMAND with the window's id and code).
void NotifyParent(HWND window, WORD code);

// A click or a key that the user aimed at a field, as opposed to what a
// program sends it.
bool IsUsersInput(UINT message);

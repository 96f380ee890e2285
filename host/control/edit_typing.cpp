// Typing and selection in a window's text, shared by the edit field and the
// combo box, so that both take keys the same way.
#include "host/control/edit_typing.h"

#include <algorithm>

#include "platform/win32/messages.h"

namespace {

// Edits a window's text in place as UTF-8 bytes, keeping no copy between calls. TypeCharacter
// reads the whole text, replaces the selected bytes and writes all of it back; SelectText moves
// the same selection without touching the text. The selection belongs to the caller and counts
// bytes, not characters.
std::string TextOf(HWND window) {
  const int length = GetWindowTextLength(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Writes code as one to four bytes; TypeCharacter has already refused anything above 0x10FFFF. For
// example 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& text, unsigned long code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

bool TypeCharacter(HWND window, TextSelection& selection, WPARAM character) {
  constexpr WPARAM kBackspace = 0x08;
  if (character != kBackspace && (character < 0x20 || character == 0x7F || character > 0x10FFFF)) return false;
  std::string text = TextOf(window);
  // The selection may run backwards or reach past a text that has since become shorter; replace
  // would throw for a start beyond the end.
  std::size_t from = std::min({selection.start, selection.end, text.size()});
  std::size_t to = std::min(std::max(selection.start, selection.end), text.size());
  std::string typed;
  if (character == kBackspace) {
    if (from == to) {
      if (from == 0) return false;
      // Back over a whole character, not one byte of it.
      do {
        // With the bytes 61 C3 A9 and the caret at 3, this steps to 2, a continuation byte, then
        // to 1, so both bytes of the last character go.
        --from;
      } while (from > 0 && IsContinuationByte(text[from]));
    }
  } else {
    AppendUtf8(typed, static_cast<unsigned long>(character));
  }
  text.replace(from, to - from, typed);
  SetWindowText(window, text.c_str());
  // Must follow SetWindowText: the edit field answers WM_SETTEXT by moving this same selection to
  // the end of the text.
  selection.start = selection.end = from + typed.size();
  return true;
}

void SelectText(HWND window, TextSelection& selection, LPARAM start, LPARAM end) {
  const auto length = static_cast<std::size_t>(GetWindowTextLength(window));
  if (start < 0) {
    selection.start = selection.end = length;
    return;
  }
  const auto clamp = [length](LPARAM value) {
    return value < 0 ? length : std::min(static_cast<std::size_t>(value), length);
  };
  selection.start = clamp(start);
  selection.end = clamp(end);
}

void NotifyParent(HWND window, WORD code) {
  const HWND parent = GetParent(window);
  if (parent == nullptr) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
              reinterpret_cast<LPARAM>(window));
}

bool IsUsersInput(UINT message) { return message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDOWN; }

// The characters of a text being edited with its caret and selection: what
// typing, the caret keys, deletion and the clipboard do to them. Indexes
// count UTF-16 units, which are the characters the keyboard gives.
#pragma once

#include <string>

#include "platform/com/hresult.h"
#include "platform/win32/types.h"

namespace host {

class TextEditing {
 public:
  void Reset(std::u16string text);
  const std::u16string& text() const { return text_; }
  unsigned anchor() const { return anchor_; }
  unsigned caret() const { return caret_; }
  unsigned first() const { return anchor_ < caret_ ? anchor_ : caret_; }
  unsigned last() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }

  // Indexes beyond the end stop at it; the caret goes to last.
  void Select(unsigned first, unsigned last);
  // Each answers whether the text changed.
  bool Type(char16_t character);
  bool Key(UINT virtualKey, bool shift);
  bool ReplaceSelection(const std::u16string& with);
  std::u16string Selected() const { return text_.substr(first(), last() - first()); }

 private:
  void MoveCaret(unsigned to, bool extend);

  std::u16string text_;
  unsigned anchor_ = 0;
  unsigned caret_ = 0;
};

// CF_TEXT (UTF-8) and CF_UNICODETEXT, each write traced by the platform.
HRESULT PutTextOnClipboard(HWND owner, const std::u16string& text);
// CF_UNICODETEXT, else CF_TEXT; false when neither is there.
bool TakeTextFromClipboard(HWND owner, std::u16string* text);

}  // namespace host

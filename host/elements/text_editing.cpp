// Editing a text's characters, and its text on the clipboard.
#include "host/elements/text_editing.h"

#include <algorithm>
#include <cstring>

#include "platform/com/bstr.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/messages.h"

namespace host {

// Holds a text with an anchor and a caret, whose span in either order is the selection, empty when
// they meet. Typing and the deletion keys all change the characters through ReplaceSelection,
// which reports whether anything changed. The clipboard functions work on strings passed to them
// and touch no editing state.
void TextEditing::Reset(std::u16string text) {
  text_ = std::move(text);
  anchor_ = caret_ = static_cast<unsigned>(text_.size());
}

void TextEditing::Select(unsigned first, unsigned last) {
  const auto end = static_cast<unsigned>(text_.size());
  anchor_ = std::min(first, end);
  caret_ = std::min(last, end);
}

bool TextEditing::Type(char16_t character) {
  // Control codes (Tab, Return, Backspace as characters) are keys, not text.
  if (character < 0x20) return false;
  return ReplaceSelection(std::u16string(1, character));
}

bool TextEditing::ReplaceSelection(const std::u16string& with) {
  if (with.empty() && !HasSelection()) return false;
  text_.replace(first(), last() - first(), with);
  // The new caret follows the inserted text: replacing units 2 to 5 with one character leaves it
  // at 3.
  anchor_ = caret_ = first() + static_cast<unsigned>(with.size());
  return true;
}

// Leaving the anchor behind is what extends the selection. The target is not clamped here; Key
// passes only values from 0 to the end.
void TextEditing::MoveCaret(unsigned to, bool extend) {
  caret_ = to;
  if (!extend) anchor_ = to;
}

bool TextEditing::Key(UINT virtualKey, bool shift) {
  const auto end = static_cast<unsigned>(text_.size());
  switch (virtualKey) {
    case VK_LEFT:
      // Without Shift a selection collapses to its start.
      MoveCaret(!shift && HasSelection() ? first() : caret_ > 0 ? caret_ - 1 : 0, shift);
      return false;
    case VK_RIGHT:
      MoveCaret(!shift && HasSelection() ? last() : std::min(caret_ + 1, end), shift);
      return false;
    case VK_HOME: MoveCaret(0, shift); return false;
    case VK_END: MoveCaret(end, shift); return false;
    case VK_BACK:
      // With nothing selected, the unit before the caret is selected first, then removed as any
      // selection is. At the start of the text nothing gets selected, so the answer is false.
      if (!HasSelection() && caret_ > 0) anchor_ = caret_ - 1;
      return ReplaceSelection({});
    case VK_DELETE:
      if (!HasSelection() && caret_ < end) anchor_ = caret_ + 1;
      return ReplaceSelection({});
    default: return false;
  }
}

namespace {

// Hands bytes to the clipboard as one block of format; false when refused.
bool PutBlock(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return false;
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  // Once accepted, the block belongs to the system and must not be freed; a refused one is still
  // ours to free.
  if (SetClipboardData(format, block) != nullptr) return true;
  GlobalFree(block);
  return false;
}

}  // namespace

HRESULT PutTextOnClipboard(HWND owner, const std::u16string& text) {
  if (!OpenClipboard(owner)) return E_FAIL;
  EmptyClipboard();
  const std::string narrow = platform::Utf16ToUtf8(text);
  // Both sizes include the closing null. If the first format is refused, the second is not tried.
  const bool put = PutBlock(CF_TEXT, narrow.c_str(), narrow.size() + 1) &&
                   PutBlock(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  CloseClipboard();
  return put ? S_OK : E_OUTOFMEMORY;
}

// The output is written only when one of the formats is found.
bool TakeTextFromClipboard(HWND owner, std::u16string* text) {
  if (!OpenClipboard(owner)) return false;
  bool taken = false;
  if (HGLOBAL wide = GetClipboardData(CF_UNICODETEXT); wide != nullptr) {
    const auto* units = static_cast<const char16_t*>(GlobalLock(wide));
    // A block can be larger than its text, so the search ends at the first null or the end of the
    // block.
    const std::size_t count = GlobalSize(wide) / sizeof(char16_t);
    *text = std::u16string(units, std::find(units, units + count, u'\0'));
    GlobalUnlock(wide);
    taken = true;
  } else if (HGLOBAL narrow = GetClipboardData(CF_TEXT); narrow != nullptr) {
    const auto* bytes = static_cast<const char*>(GlobalLock(narrow));
    *text = platform::Utf8ToUtf16(std::string_view(bytes, strnlen(bytes, GlobalSize(narrow))));
    GlobalUnlock(narrow);
    taken = true;
  }
  CloseClipboard();
  return taken;
}

}  // namespace host

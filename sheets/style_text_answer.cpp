// The buffer rules every style type follows when it hands out a name: the
// length counts the terminator, so a buffer of exactly that room takes it.
#include <algorithm>

#include "sheets/iz_style_type.h"

HRESULT AnswerStyleText(const WCHAR* text, LONG length, WCHAR* buffer, LONG* room) {
  if (room == nullptr) return E_INVALIDARG;
  const LONG needed = length + 1;
  if (buffer == nullptr) {
    *room = needed;
    return S_OK;
  }
  if (*room < needed) return E_INVALIDARG;
  std::copy_n(text, length, buffer);
  buffer[length] = 0;
  *room = needed;
  return S_OK;
}

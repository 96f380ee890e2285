// Code-page conversions through the platform's UTF-8 <-> UTF-16 functions.
#include "platform/win32/code_pages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/win32/errors.h"

namespace {

// Converts between UTF-8 and UTF-16 behind the Win32 signatures, treating both accepted code pages
// alike. Each conversion checks its arguments, turns the source into a view, converts the whole
// text into a temporary string and passes that on to be measured or copied. Failures answer 0 and
// set the last error.
bool KnownCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_UTF8; }

template <class Unit>
int Deliver(const std::basic_string<Unit>& converted, Unit* destination, int destinationSize) {
  const auto size = static_cast<int>(converted.size());
  // The size query comes before the destination check, so a null destination is accepted here.
  if (destinationSize == 0) return size;
  // A short buffer receives nothing, not a truncated text.
  if (destination == nullptr || destinationSize < size) {
    SetLastError(destination == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(converted.begin(), converted.end(), destination);
  return size;
}

template <class Unit>
bool SourceView(const Unit* source, int sourceLength, std::basic_string_view<Unit>* view) {
  // Zero is refused as well as lengths below -1. For "abc", -1 gives a view of 4 units, whereas 3
  // gives one without the terminator.
  if (source == nullptr || sourceLength < -1 || sourceLength == 0) return false;
  // -1 takes the terminator along, so the answer counts it as the original does.
  *view = sourceLength == -1 ? std::basic_string_view<Unit>(source, std::char_traits<Unit>::length(source) + 1)
                             : std::basic_string_view<Unit>(source, static_cast<size_t>(sourceLength));
  return true;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* source, int sourceLength, WCHAR* destination,
                        int destinationSize) {
  std::string_view text;
  if (!KnownCodePage(codePage) || destinationSize < 0 || !SourceView(source, sourceLength, &text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(platform::Utf8ToUtf16(text), destination, destinationSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* source, int sourceLength, char* destination,
                        int destinationSize, const char* defaultChar, BOOL* usedDefaultChar) {
  std::u16string_view text;
  // SourceView runs last and fills the view only when it succeeds, so the conversion below never
  // sees an unset source.
  if (!KnownCodePage(codePage) || destinationSize < 0 || defaultChar != nullptr || usedDefaultChar != nullptr ||
      !SourceView(source, sourceLength, &text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(platform::Utf16ToUtf8(text), destination, destinationSize);
}

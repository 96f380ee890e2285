// ANSI and system-string conversions through the code-page calls: the size
// is asked first, so each result has exactly the converted length.
#include "partio/support/ansi_strings.h"

#include <cstring>

#include "platform/win32/code_pages.h"

namespace partio {

// Converts text between the ANSI code page and system strings by measuring, allocating and then
// filling. The out pointer is cleared first and set only once the string is complete, so a failed
// allocation leaves it null. Explicit lengths keep the terminator out of the counts: "abc" is
// measured as 3 bytes and becomes 3 units.
HRESULT ConvertAnsiToBstr(const char* text, BSTR* wide) {
  if (wide == nullptr) return E_POINTER;
  *wide = nullptr;
  if (text == nullptr) return S_OK;
  const auto bytes = static_cast<int>(std::strlen(text));
  // Empty text skips the call, which rejects a length of 0, and still yields an empty string
  // rather than null.
  const int units = bytes == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0);
  BSTR made = SysAllocStringLen(nullptr, static_cast<UINT>(units));
  if (made == nullptr) return E_OUTOFMEMORY;
  if (units > 0) MultiByteToWideChar(CP_ACP, 0, text, bytes, made, units);
  *wide = made;
  return S_OK;
}

HRESULT ConvertBstrToAnsi(BSTR wide, BSTR* ansi) {
  if (ansi == nullptr) return E_POINTER;
  *ansi = nullptr;
  if (wide == nullptr) return S_OK;
  const auto units = static_cast<int>(SysStringLen(wide));
  const int bytes = units == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  // Allocated by bytes because ANSI text may have an odd length, which a count of wide characters
  // could not express.
  BSTR made = SysAllocStringByteLen(nullptr, static_cast<UINT>(bytes));
  if (made == nullptr) return E_OUTOFMEMORY;
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide, units, reinterpret_cast<char*>(made), bytes, nullptr, nullptr);
  *ansi = made;
  return S_OK;
}

}  // namespace partio

// System strings (BSTR): UTF-16 text with its byte length stored in the 32
// bits before the first character and a terminating 0 after the last, so a
// string may hold embedded zeros. Also the UTF-8 <-> UTF-16 conversions that
// every boundary between narrow and wide text goes through.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/types.h"

using BSTR = OLECHAR*;

// Each answers null for a null source (SysAllocString) or when the length
// cannot be represented or allocated; nothing is ever partly written.
BSTR SysAllocString(const OLECHAR* text);
// A null text gives a string of `length` zero characters.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// `bytes` bytes (possibly an odd count) copied as they are, then a 0 OLECHAR.
BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength);
// Replaces *string with a copy of text (which may point into *string);
// FALSE leaves *string as it was.
INT SysReAllocString(BSTR* string, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* string, const OLECHAR* text, UINT length);
void SysFreeString(BSTR string);
// Lengths of a null string are 0.
UINT SysStringLen(BSTR string);
UINT SysStringByteLen(BSTR string);

namespace platform {

// Malformed input becomes U+FFFD, so a conversion never fails.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Null when memory runs out.
BSTR BstrFromUtf8(std::string_view text);
// The whole string, embedded zeros included; "" for null.
std::string BstrToUtf8(BSTR string);

}  // namespace platform

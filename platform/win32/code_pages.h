// Conversions between the "ANSI" code page and wide text. The ANSI code page
// of this platform is UTF-8 and wide text is UTF-16.
#pragma once

#include "platform/win32/types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

// Sizes count units (bytes, or UTF-16 units); a source length of -1 means
// "up to and including the terminating zero". A destination size of 0 asks
// for the size needed. Answers the units written, or 0 when the code page is
// unknown, an argument is bad or the destination is too small (then
// GetLastError is ERROR_INSUFFICIENT_BUFFER or ERROR_INVALID_PARAMETER).
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, WCHAR* destination,
                        int destinationSize);
// The two trailing arguments of the original (a default character and a flag
// telling whether it was used) are accepted and must be null for UTF-8.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceLength, char* destination,
                        int destinationSize, const char* defaultChar, BOOL* usedDefaultChar);

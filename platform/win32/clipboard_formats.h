// Clipboard formats registered by name: two libraries agree on a format
// number through its name, as they do on registered window messages.
#pragma once

#include "platform/win32/types.h"

inline constexpr UINT CF_TEXT = 1;
// UTF-16 text with its terminating zero unit.
inline constexpr UINT CF_UNICODETEXT = 13;

// The same number for the same name, without regard to case; 0 for a null
// or empty name. Formats and registered messages share one range, as they
// share one name table on the original platform.
UINT RegisterClipboardFormatA(const char* name);

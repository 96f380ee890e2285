// Option files in the INI layout ("[Section]" lines, then "key=value"
// lines), read by explicit path: a file is never searched for.
#pragma once

#include "platform/win32/types.h"

// The key's value as a whole number: its leading digits (after an optional
// sign) as C's atoi reads them, 0 when it starts with none. Sections and keys
// compare without regard to case. `fallback` when the file cannot be read,
// or the section or key is missing; a null file name reads no file.
UINT GetPrivateProfileIntA(const char* section, const char* key, INT fallback, const char* fileName);

// The language of the headless desktop's user: fixed, so that what depends
// on it (a font's character set) is the same on every machine.
#pragma once

#include "platform/win32/types.h"

using LANGID = WORD;

// The primary language is the low ten bits, the sublanguage the six above.
inline constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }
inline constexpr WORD PRIMARYLANGID(LANGID language) { return static_cast<WORD>(language & 0x3FF); }

// English (United States).
LANGID GetUserDefaultLangID();

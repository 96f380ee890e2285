// The character set a font is made with for text in a language: what the
// locale library's users pass to CreateFont.
#pragma once

#include "platform/win32/types.h"
#include "platform/win32/user_language.h"

// The set of the language's script; DEFAULT_CHARSET for a language this
// host has no set for.
DWORD LangIDToFontCharSet(LANGID language);

// The double-byte side of the ANSI code page: which bytes open a two-byte
// character, and the wide character a lead and trail byte stand for. The
// platform's page is UTF-8, which has none; a test sets a table of pairs.
#pragma once

#include <map>
#include <utility>

#include "platform/win32/types.h"

// FALSE for every byte under UTF-8.
BOOL IsDBCSLeadByte(BYTE character);

namespace platform {

// (lead, trail) to its character; an empty table brings UTF-8 back.
void SetDoubleByteTable(std::map<std::pair<BYTE, BYTE>, WCHAR> table);
// The character of the pair, 0 when the table has none.
WCHAR DoubleByteCharacter(BYTE lead, BYTE trail);

}  // namespace platform

// Class identifiers and their names: the text form of identifiers in wide
// characters, and the programmatic identifiers registered for classes under
// HKEY_CLASSES_ROOT (CLSID\{clsid}\ProgID and <progid>\CLSID).
#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/win32/types.h"

// The text is neither an identifier nor a registered programmatic identifier.
inline constexpr HRESULT CO_E_CLASSSTRING = MakeResult(0x800401F3u);

// *progId is a task-allocator string (CoTaskMemFree); REGDB_E_CLASSNOTREG
// when the class has no registered programmatic identifier.
HRESULT ProgIDFromCLSID(REFCLSID clsid, OLECHAR** progId);
// CO_E_CLASSSTRING when the name is not registered or its CLSID is malformed.
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid);
// "{XXXXXXXX-...}" as a task-allocator string.
HRESULT StringFromCLSID(REFCLSID clsid, OLECHAR** text);
// Takes the braced identifier form, or else a programmatic identifier.
HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid);
// Writes the braced form; answers the characters written with the
// terminator, 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, OLECHAR* buffer, int size);

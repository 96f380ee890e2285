// Conversions between ANSI text and system strings, shared by the part
// reader and writer. Both results are system strings the caller frees.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"

namespace partio {

// Null gives null and S_OK; E_OUTOFMEMORY when no string can be made.
HRESULT ConvertAnsiToBstr(const char* text, BSTR* wide);
// The ANSI text is held in a byte-length system string; read it as a
// char pointer. Null gives null and S_OK.
HRESULT ConvertBstrToAnsi(BSTR wide, BSTR* ansi);

}  // namespace partio

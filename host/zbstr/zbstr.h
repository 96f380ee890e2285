// The host's system strings: what the component libraries hand to the host's
// interfaces as text.
#pragma once

#include "platform/com/bstr.h"

// Null for a null text or when memory runs out.
BSTR ZSysAllocStringW(const WCHAR* text);
BSTR ZSysAllocStringA(const char* text);
void ZSysFreeString(BSTR text);

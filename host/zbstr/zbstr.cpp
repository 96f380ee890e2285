// System strings are the platform's BSTRs.
#include "host/zbstr/zbstr.h"

// Wraps BSTR allocation and release; narrow text is read as UTF-8, and null text allocates
// nothing.
BSTR ZSysAllocStringW(const WCHAR* text) { return text != nullptr ? SysAllocString(text) : nullptr; }

BSTR ZSysAllocStringA(const char* text) { return text != nullptr ? platform::BstrFromUtf8(text) : nullptr; }

void ZSysFreeString(BSTR text) { SysFreeString(text); }

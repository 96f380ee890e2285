// Window messages registered by name: libraries that never see each other's
// headers agree on a message number through its name.
#pragma once

#include "platform/win32/types.h"

// The same number for the same name, compared without regard to case, from
// 0xC000 upward; 0 for a null or empty name or when the range is used up.
UINT RegisterWindowMessage(const char* name);

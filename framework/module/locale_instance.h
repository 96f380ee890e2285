// The locale resource library of the component library this code is built
// into: every command answers its resource instance with it, so prompts,
// captions, messages, dialogs, cursors and bitmaps come from that library.
#pragma once

#include "platform/win32/types.h"

// 1 with *instance set; 0, leaving *instance untouched, when instance is null
// or no locale library is attached.
int GetLocaleResourceInstance(HINSTANCE* instance);

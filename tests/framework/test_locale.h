// Test control over the locale resource instance the framework answers with.
#pragma once

#include "platform/win32/types.h"

HINSTANCE TestLocaleInstance();
// While false, GetLocaleResourceInstance answers that none is attached.
void SetTestLocaleAttached(bool attached);

// CoLockObjectExternal: a reference held on an object on behalf of no one
// in particular, as a locked class factory keeps itself alive.
#pragma once

#include "platform/com/unknown.h"

// A lock adds a reference; an unlock takes one away. lastUnlockReleases is
// kept for the callers' sake: an unlock always gives its reference back.
HRESULT CoLockObjectExternal(IUnknown* object, BOOL lock, BOOL lastUnlockReleases);

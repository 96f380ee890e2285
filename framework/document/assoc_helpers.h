// Telling the association engine about new, removed and changed objects.
#pragma once

#include "platform/com/unknown.h"

// A null object is nothing to do. With recomputeNow the associations are
// brought up to date at once.
HRESULT NotifyAssocObjectAdded(IUnknown* object, int recomputeNow);
// Takes the object out of the engine (and its document), then recomputes.
HRESULT RemoveAssocObjectAndRecompute(IUnknown* object);
// The object is about to change, or has changed, through that interface.
HRESULT NotifyAssocInterfaceChanged(IUnknown* object, const IID* changed);

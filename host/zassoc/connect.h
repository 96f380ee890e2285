// Connecting a host object to the set of objects it works on, so that its
// work stays within the set the command handed it.
#pragma once

#include "platform/com/unknown.h"

// objects is an IEnumUnknown; target answers IZAssocConnection (else
// E_NOINTERFACE). options must be 0. The target's answer is returned.
HRESULT ConnectAssocObjects(IUnknown* objects, IUnknown* target, int options);

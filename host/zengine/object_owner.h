// The engine's change of an object's owner, for objects that answer for
// their ownership through it (the automation parts a host element
// aggregates, elements made for an owner).
#pragma once

#include "platform/com/unknown.h"

namespace host {

// The object (any interface of it) becomes the owner's: a member of the
// owner when it is a group, held at the root when it is a document, owned
// by no one for null (an owner that is neither is only named). It first
// leaves the group that held it; filed nowhere, it is filed where the
// owner is. E_NOINTERFACE for an object the engine keeps no filing of.
HRESULT SetObjectOwner(IUnknown* object, IUnknown* owner);

}  // namespace host

// The host's ownership query: the object that owns an element, or the group
// that holds it as a member, asked for by interface. Commands that move an
// element between groups, or find the profile behind a sketch, start here.
#pragma once

#include "platform/com/unknown.h"

// What GetOwnerOrGroup is asked for.
enum OwnerOrGroupQuery : int {
  kAskOwner = 0,  // whatever owns the object
  kAskGroup = 1,  // the group the object is a member of (an owner that is a group)
};

// *answer: the owner or group asked for riid (counted). S_FALSE and null when
// the object has none, or only an owner that is no group when a group is
// asked; E_NOINTERFACE (null) when it does not answer riid. E_POINTER for a
// null answer, E_INVALIDARG for a null object.
HRESULT GetOwnerOrGroup(IUnknown* object, int query, REFIID riid, void** answer);

// A new profile of a feature: the profile element and its 2D drawing, filed
// in the feature's document, the drawing the profile's member "Profile2d",
// the profile a member of the feature and shown in the document's views,
// and, on a plane, placed on it by its recompute relation.
#pragma once

#include "platform/com/unknown.h"

namespace profiledata {

// ownerGroup: the feature or profile set (IZGroup); plane may be null. Each
// result is given (counted) as soon as it is made, also when a later step
// fails. E_INVALIDARG for a null owner or profile out.
HRESULT CreateProfileOnPlane(IUnknown* ownerGroup, IUnknown* plane, IUnknown** profile, IUnknown** content);

}  // namespace profiledata

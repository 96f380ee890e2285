// How every profile command reaches its feature and its profile: from the
// document of its view (a profile's 2D content) to the profile element, and
// by member name to the feature's profiles collection, which belongs to the
// profile automation library.
#pragma once

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_profile_automation.h"

// The feature's profiles collection (counted) of the profile that owns object.
HRESULT GetFeatureProfiles(IUnknown* object, IDispatch** profiles);
// The profile's 2D content (its member "Profile2d") asked for riid.
HRESULT GetProfile2d(IUnknown* profile, REFIID riid, void** content);
// The profile of that index (1 to Count) of the collection, by its identity.
HRESULT GetProfileAt(IZProfiles* profiles, LONG index, host::ComPtr<IUnknown>* profile);
// The feature's profiles collection of a profile's 2D content, as IZProfiles.
// Commands pass the document they work in: in a profile window the host
// hands them the shown content, while the view's own document is the drawing.
HRESULT GetContentProfiles(IUnknown* content, IZProfiles** profiles);

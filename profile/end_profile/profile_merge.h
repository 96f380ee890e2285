// Profiles that hold no geometry are folded into the first one that does
// before a profile is ended, so the feature is made of its drawn profiles.
#pragma once

#include "host/partdoc/iz_profile_automation.h"

// *empty = 1 unless the profile's 2D content holds a line, arc or ellipse
// other than its reference axis and reference edge.
HRESULT IsProfileEmpty(IUnknown* profile, int* empty);
// Moves the 2D content of every empty profile into the first profile with
// geometry and removes the empty ones. S_OK with one profile or none;
// E_FAIL when no profile holds geometry.
HRESULT MergeEmptyProfiles(IZProfiles* profiles);

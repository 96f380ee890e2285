// The identifiers of the profile classes' dispatch interfaces; their custom
// interfaces are the host's, which aggregates them.
#pragma once

#include "host/partdoc/iz_profile_automation.h"

namespace profiledata {

inline constexpr IID kProfileObjectDispatch = MakeGuid("{0B9E4D27-6A13-4F58-83C1-E5F2A07D9B64}");
inline constexpr IID kProfileSetDispatch = MakeGuid("{A52C7F10-3E96-4B4D-9D08-71B6E3F4C2A5}");
inline constexpr IID kProfilesDispatch = MakeGuid("{D7F03B59-C841-4A6E-B29D-58E0A1C7F346}");
inline constexpr IID kProfileSetsDispatch = MakeGuid("{29A6E8C4-0D57-4F13-A7B1-C3945F2E8D70}");

}  // namespace profiledata

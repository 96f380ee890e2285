// The class identifiers of the part environment's host objects: profiles,
// their 2D content, profile sets, features and the hole options command, by
// which the libraries create them and tell their collections' members apart.
#pragma once

#include "host/partdoc/iz_profile_element.h"
#include "platform/com/guid.h"

namespace host {

inline constexpr CLSID CLSID_ProfileElement = MakeGuid("{6D1F2A93-4E7B-4C58-A0D6-93B2E15F7C4A}");
inline constexpr CLSID CLSID_Profile2d = MakeGuid("{B04E6C1D-7A25-4F39-8E62-1D5C9A07B3E8}");
inline constexpr CLSID CLSID_ProfileSetElement = MakeGuid("{2E9A7F05-C36B-4D1E-9B48-7F0D25A6C913}");
// Made to add a profile set; hands out the new set's automation object.
inline constexpr CLSID CLSID_ProfileSetCreate = MakeGuid("{8C35D0B7-1F6E-4A92-B7C3-05E8A4D91F26}");
inline constexpr CLSID CLSID_Feature = MakeGuid("{47A8E2C6-9D03-4B15-A6F1-C2B7E5048D3A}");
// The hole options command a hole's commands start to change its parameters.
inline constexpr CLSID CLSID_HoleOptionsCommand = MakeGuid("{3F6B2D81-95C4-4E7A-B0D2-7C18E4A95F36}");
// The automation class a profile set is filed under.
inline constexpr GUID kProfileSetKind = MakeGuid("{D95B1E48-2C7A-4E06-8F3D-6A1C09B4E7F2}");

// The interface the recompute relation writes a profile through.
inline constexpr IID kProfileOutputIID = IZProfilePlacement::iid;

}  // namespace host

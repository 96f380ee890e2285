// The class identifiers of the symbology objects of temporary graphics, and
// the record kind of the pixel dash they carry, apart from the objects: code
// that makes a symbology by identifier needs nothing more.
#pragma once

#include "platform/com/guid.h"
#include "platform/win32/types.h"

namespace host {

inline constexpr CLSID kDisplayLineSymbologyClass = MakeGuid("{E41B7C09-3A6D-4B52-8F07-C2D95A18E6B4}");
inline constexpr CLSID kDisplayFillSymbologyClass = MakeGuid("{7A0D5E38-C1F4-4E9B-B26A-954C3E07D1F8}");
inline constexpr CLSID kPixelDashClass = MakeGuid("{B95F2A61-0E7C-4D83-A4B1-6F38D0C2E975}");

// The record kind of a dash in view pixels given through IZColor::Set: each
// positive length is drawn, each negative one left as a gap; the type and
// scale are not read.
inline constexpr LONG kPixelDashKind = 13;

}  // namespace host

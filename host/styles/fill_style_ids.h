// The classes of the document's fill styles: a fill symbology fills a closed
// element or a boundary of one loop, an area symbology a region with holes.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID kFillSymbologyClass = MakeGuid("{3F6A92C7-1D4E-4B8A-9E25-C07B81D4F3A6}");
inline constexpr CLSID kAreaSymbologyClass = MakeGuid("{A2D7C4E9-56B1-4F30-8C6E-19F4B2A07D85}");

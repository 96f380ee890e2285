// Making a hole circle element: the one routine the hole-circle command and
// the hole-circle automation share, compiled into both libraries.
#pragma once

#include "host/elements/iz_hole_circle2d.h"
#include "platform/com/unknown.h"
#include "platform/win32/types.h"

// The look a hole circle gets when its maker gives none; mask says which
// values count (kHoleLook...).
struct HoleSymbologyRecord {
  LONG mask;
  double width;  // millimetres
  COLORREF colour;
  LONG dashType;
  LONG dashCount;
  double dashes[2];
};

inline constexpr LONG kHoleLookColour = 1;
inline constexpr LONG kHoleLookWidth = 4;
inline constexpr LONG kHoleLookDash = 8;
// Red, 1 mm wide, dashed 10 and 5.
inline constexpr HoleSymbologyRecord kDefaultHoleSymbology{kHoleLookColour | kHoleLookWidth | kHoleLookDash, 1.0, 255,
                                                           13, 2, {10.0, 5.0}};

// A new hole circle with the record's geometry, filed in the owner's
// document as the owner's member, or without an owner in the active
// document. The style, when given, is applied to it, else a style of the
// default hole look. *element (when asked for) receives it, counted.
HRESULT CreateHoleCircle2d(IUnknown* owner, const HoleCircleData* data, IUnknown* style, IUnknown** element);
// A style of the element's document derived from its active line style,
// with the record's values (counted, as IZSymbology).
HRESULT CreateDefaultHoleSymbology(IUnknown* element, const HoleSymbologyRecord* record, IUnknown** symbology);

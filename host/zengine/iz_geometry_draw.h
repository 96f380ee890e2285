// IZGeometryDraw: drawing a curve record through a graphic context's output,
// in a symbology with an override of colour and width.
#pragma once

#include "platform/com/unknown.h"

// Fields of the drawing override: which of colour and width replace the symbology's.
inline constexpr LONG kOverrideColour = 1;
inline constexpr LONG kOverrideWidth = 2;

struct DrawOverride {
  LONG fieldCount = 3;
  LONG recordKind = 13;
  LONG mask = 0;  // kOverride* bits
  COLORREF colour = 0;
  double width = 1.0;  // pixels
};

struct IZGeometryDraw : IUnknown {
  static constexpr IID iid = MakeGuid("{C2B7E45D-0A91-4F6C-83D2-5E1F9A7B3C08}");
  // geometry: a curve record of the type's layout (a Point2d for a point).
  // Types that cannot be drawn succeed and draw nothing.
  virtual HRESULT Draw(const void* geometry, LONG type, IUnknown* symbology, const DrawOverride* override) = 0;

 protected:
  ~IZGeometryDraw() = default;
};

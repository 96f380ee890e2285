// IZCurveGeometry2dX and IZCurveGeometry2dY: two curve geometry interfaces
// that relations may read an element through. Only their identifiers are
// known, so they carry no methods of their own and no host element answers
// them yet.
#pragma once

#include "platform/com/unknown.h"

struct IZCurveGeometry2dX : IUnknown {
  static constexpr IID iid = MakeGuid("{C5A03DA1-AC05-470A-ABD8-33F09CDA80C7}");

 protected:
  ~IZCurveGeometry2dX() = default;
};

struct IZCurveGeometry2dY : IUnknown {
  static constexpr IID iid = MakeGuid("{08C17E2F-CEB1-4101-89CB-242D864B919A}");

 protected:
  ~IZCurveGeometry2dY() = default;
};

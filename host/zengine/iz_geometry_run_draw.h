// IZGeometryRunDraw: the host's own drawing of many curves of one symbology
// and override at once, as that many IZGeometryDraw::Draw calls in order
// would draw them; what the display lists of thousands of marks draw with.
#pragma once

#include "host/curves2d/curve_records.h"
#include "host/zengine/iz_geometry_draw.h"

struct IZGeometryRunDraw : IUnknown {
  static constexpr IID iid = MakeGuid("{8F2C6A41-3D7E-4B95-A0C8-51E9D4B27F63}");
  // Stops at the first curve whose own call would have failed, answering its failure.
  virtual HRESULT DrawRun(const TypedCurve2d* curves, LONG count, IUnknown* symbology,
                          const DrawOverride* override) = 0;

 protected:
  ~IZGeometryRunDraw() = default;
};

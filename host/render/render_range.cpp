// Drawn extents of curve records, for the areas that display lists redraw.
#include "host/render/render_range.h"

#include "host/curves2d/curve_records.h"
#include "host/curves2d/typed_curve.h"

namespace {
// Half the widest line the drawing uses, and the point mark's reach.
constexpr ULONG kDrawnMarginPixels = 3;
}  // namespace

HRESULT GetRenderRange2d(LONG type, const void* geometry, IUnknown*, Range2d* range, MarginRecord* margin) {
  if (geometry == nullptr || range == nullptr) return E_POINTER;
  if (type == kCurveKindType145 || GetRangeTypedCurve2dRecord(type, geometry, range) != 0) return E_INVALIDARG;
  if (margin != nullptr) *margin = MarginRecord{kDrawnMarginPixels, 0.0, 0.0};
  return S_OK;
}

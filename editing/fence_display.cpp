// The fence rectangle as a box record in world units, dashed.
#include "editing/fence_display.h"

#include <cmath>

#include "framework/locate/view_conversions.h"
#include "host/curves2d/box2d.h"
#include "host/vecmath/tolerance.h"

namespace {

constexpr int kAllViews = 1;
constexpr int kDashedLines = 1;
constexpr int kDefaultWeight = 0;

}  // namespace

HRESULT FenceDisplay::ShowFence(IUnknown* view, IZViewGraphics* graphics, ViewPoint press, ViewPoint pointer) {
  Point2d from{}, to{};
  HRESULT hr = ConvertViewToWorld(graphics, &press, &from);
  if (SUCCEEDED(hr)) hr = ConvertViewToWorld(graphics, &pointer, &to);
  if (FAILED(hr)) return hr;
  const double tolerance = GetDistanceTolerance();
  Box2d box{};
  if (std::abs(from.x - to.x) < tolerance || std::abs(from.y - to.y) < tolerance ||
      CreateBox2dFromCorners(&box, from, to) != 0) {
    // The fence of a wider pointer position must not stay behind.
    hr = EraseFence(view);
    return FAILED(hr) ? hr : S_FALSE;
  }
  return SetGeometry(view, kAllViews, &box, static_cast<char>(kCurveKindBox), kDashedLines, kDefaultWeight, 0);
}

HRESULT FenceDisplay::EraseFence(IUnknown* view) { return ClearGeometries(view, kAllViews); }

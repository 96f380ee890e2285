// The view/world conversions, all through the view's own WindowToWorld and
// WorldToWindow so that commands and the host agree to the pixel.
#include "framework/locate/view_conversions.h"

#include <cmath>

#include "host/comkit/com_object.h"

namespace {

// Null when the view does not offer IZViewGraphics, which the plain forms then answer with S_OK.
host::ComPtr<IZViewGraphics> GraphicsOf(IUnknown* view) { return host::QueryPtr<IZViewGraphics>(view); }

}  // namespace

HRESULT ConvertViewToWorld(IZViewGraphics* graphics, const ViewPoint* point, Point2d* world) {
  // Tested before the other pointers, so without graphics even a null point or world answers S_OK
  // rather than E_POINTER.
  if (graphics == nullptr) return S_OK;
  if (point == nullptr || world == nullptr) return E_POINTER;
  // Converted into a local, so a failed call leaves the caller's world point untouched.
  Point3d converted{};
  const HRESULT hr = graphics->WindowToWorld(1, point, &converted);
  if (FAILED(hr)) return hr;
  *world = Point2d{converted.x, converted.y};
  return hr;
}

HRESULT ConvertViewToWorldQI(IUnknown* view, const ViewPoint* point, Point2d* world) {
  // The temporary holder lives until the full expression ends, which keeps the interface
  // referenced throughout the call.
  return ConvertViewToWorld(GraphicsOf(view).Get(), point, world);
}

HRESULT ConvertWorldToView(IZViewGraphics* graphics, const Point2d* world, ViewPoint* point) {
  if (graphics == nullptr) return S_OK;
  if (point == nullptr || world == nullptr) return E_POINTER;
  const Point3d flat = SetPoint3dFromPoint2d(*world);
  return graphics->WorldToWindow(1, &flat, point);
}

HRESULT ConvertWorldToViewQI(IUnknown* view, const Point2d* world, ViewPoint* point) {
  // With no graphics the caller thus gets (0, 0) along with S_OK, where the plain form would leave
  // its point as it was.
  if (point != nullptr) *point = ViewPoint{0, 0};
  return ConvertWorldToView(GraphicsOf(view).Get(), world, point);
}

HRESULT ConvertPixelsToWorld(IZViewGraphics* graphics, int pixels, double* distance) {
  if (graphics == nullptr) return S_OK;
  if (distance == nullptr) return E_POINTER;
  // Measured along a horizontal run of pixels. Only the distance between the two ends counts, so
  // the sign of pixels does not matter.
  const ViewPoint ends[2] = {ViewPoint{0, 0}, ViewPoint{pixels, 0}};
  Point3d world[2] = {};
  const HRESULT hr = graphics->WindowToWorld(2, ends, world);
  if (FAILED(hr)) return hr;
  *distance = GetDistancePoint3d(world[0], world[1]);
  return hr;
}

HRESULT ConvertPixelsToWorldQI(IUnknown* view, int pixels, double* distance) {
  return ConvertPixelsToWorld(GraphicsOf(view).Get(), pixels, distance);
}

HRESULT ConvertWorldToPixelsQI(IUnknown* view, double distance, int* pixels) {
  const host::ComPtr<IZViewGraphics> graphics = GraphicsOf(view);
  if (!graphics) return S_OK;
  if (pixels == nullptr) return E_POINTER;
  // A run along the world x axis from the origin; where the origin falls in the window cancels out
  // in the subtraction below.
  const Point3d ends[2] = {Point3d{0.0, 0.0, 0.0}, Point3d{distance, 0.0, 0.0}};
  ViewPoint converted[2] = {};
  const HRESULT hr = graphics->WorldToWindow(2, ends, converted);
  if (FAILED(hr)) return hr;
  const double dx = converted[1].x - converted[0].x;
  const double dy = converted[1].y - converted[0].y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The ends are already whole pixels, but a slanted run has a fractional length: dx 2 and dy 2
  // give 2.83, floor 2, remainder 0.83, so 3.
  const double whole = std::floor(length);
  *pixels = static_cast<int>(whole) + (length - whole >= 0.5 ? 1 : 0);
  return hr;
}

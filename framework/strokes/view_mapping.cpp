// The pixel-to-world map of a view, read from three converted points.
#include "framework/strokes/view_mapping.h"

#include <cmath>

#include "framework/locate/view_conversions.h"
#include "host/comkit/com_object.h"
#include "host/zengine/iz_view.h"
#include "platform/win32/window.h"

namespace {
// Far enough apart that the map is exact to far below a pixel.
constexpr LONG kProbeSpan = 1000;
}  // namespace

std::optional<ViewMapping> ViewMapping::Of(IZViewGraphics* view) {
  if (view == nullptr) return std::nullopt;
  // An affine map is fixed by the images of three points not in line: the origin and one step
  // along each axis.
  const ViewPoint probes[3] = {ViewPoint{0, 0}, ViewPoint{kProbeSpan, 0}, ViewPoint{0, kProbeSpan}};
  Point2d world[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (FAILED(ConvertViewToWorld(view, &probes[i], &world[i]))) return std::nullopt;
  }
  ViewMapping mapping;
  mapping.origin_ = world[0];
  mapping.perPixelX_ = (1.0 / kProbeSpan) * (world[1] - world[0]);
  mapping.perPixelY_ = (1.0 / kProbeSpan) * (world[2] - world[0]);
  // A zero step would turn every pixel length into 0.
  if (GetLengthVector2d(mapping.perPixelX_) == 0.0) return std::nullopt;
  return mapping;
}

Point2d ViewMapping::ToWorld(Point2d pixel) const { return origin_ + pixel.x * perPixelX_ + pixel.y * perPixelY_; }

// Uses the x step alone, so it holds for y only where both axes have the same scale.
double ViewMapping::LengthToWorld(double pixels) const { return pixels * GetLengthVector2d(perPixelX_); }

double ViewMapping::WorldAngle(Point2d from, Point2d to) const {
  // Both points are mapped first, so that a flipped or rotated view gives the angle as the world
  // sees it, in radians.
  const Vector2d v = ToWorld(to) - ToWorld(from);
  return std::atan2(v.y, v.x);
}

bool StrokeStaysInView(IZViewGraphics* view, const ViewPoint points[], int n) {
  const host::ComPtr<IZView> asView = host::QueryPtr<IZView>(view);
  HWND window = nullptr;
  RECT client{};
  if (!asView || FAILED(asView->GetWindow(&window)) || window == nullptr || !GetClientRect(window, &client)) {
    // Without a window to measure against, the stroke is not refused.
    return true;
  }
  for (int i = 0; i < n; ++i) {
    const ViewPoint p = points[i];
    // Right and bottom are exclusive: a client width of 800 admits x from 0 to 799.
    if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) return false;
  }
  return true;
}

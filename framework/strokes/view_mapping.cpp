// The pixel-to-world map of a view, read from three converted points.
#include "framework/strokes/view_mapping.h"

#include <cmath>

#include "host/comkit/com_object.h"
#include "host/zengine/iz_view.h"
#include "platform/win32/window.h"

namespace {
// Far enough apart that the map is exact to far below a pixel.
constexpr LONG kProbeSpan = 1000;
}  // namespace

std::optional<ViewMapping> ViewMapping::Of(IZViewGraphics* view) {
  if (view == nullptr) return std::nullopt;
  const POINT probes[3] = {POINT{0, 0}, POINT{kProbeSpan, 0}, POINT{0, kProbeSpan}};
  Point3d world[3] = {};
  if (FAILED(view->WindowToWorld(3, probes, world))) return std::nullopt;
  ViewMapping mapping;
  mapping.origin_ = Point2d{world[0].x, world[0].y};
  mapping.perPixelX_ = (1.0 / kProbeSpan) * Vector2d{world[1].x - world[0].x, world[1].y - world[0].y};
  mapping.perPixelY_ = (1.0 / kProbeSpan) * Vector2d{world[2].x - world[0].x, world[2].y - world[0].y};
  if (GetLengthVector2d(mapping.perPixelX_) == 0.0) return std::nullopt;
  return mapping;
}

Point2d ViewMapping::ToWorld(Point2d pixel) const { return origin_ + pixel.x * perPixelX_ + pixel.y * perPixelY_; }

double ViewMapping::LengthToWorld(double pixels) const { return pixels * GetLengthVector2d(perPixelX_); }

double ViewMapping::WorldAngle(Point2d from, Point2d to) const {
  const Vector2d v = ToWorld(to) - ToWorld(from);
  return std::atan2(v.y, v.x);
}

bool StrokeStaysInView(IZViewGraphics* view, const ViewPoint points[], int n) {
  const host::ComPtr<IZView> asView = host::QueryPtr<IZView>(view);
  HWND window = nullptr;
  RECT client{};
  if (!asView || FAILED(asView->GetWindow(&window)) || window == nullptr || !GetClientRect(window, &client)) {
    return true;
  }
  for (int i = 0; i < n; ++i) {
    const ViewPoint p = points[i];
    if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) return false;
  }
  return true;
}

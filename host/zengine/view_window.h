// A view's pixel window onto world coordinates and the conversions between
// the two, for the view and for whatever draws many points into it.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/win32/types.h"

namespace host {

// Pixel window onto world coordinates: `scale` world units per pixel, world
// point `origin` at the window's lower-left corner.
struct ViewWindow {
  int width = 800;
  int height = 600;
  double scale = 1.0;
  double originX = 0.0;
  double originY = 0.0;
};

// Where a world point falls in the window, in unrounded pixels, and the world
// point of a pixel; inline, so loops over many points keep the arithmetic.
inline Point2d PixelOf(const ViewWindow& window, Point2d world) {
  return Point2d{(world.x - window.originX) / window.scale, window.height - (world.y - window.originY) / window.scale};
}

inline Point2d WorldOf(const ViewWindow& window, POINT pixel) {
  return Point2d{window.originX + pixel.x * window.scale, window.originY + (window.height - pixel.y) * window.scale};
}

}  // namespace host

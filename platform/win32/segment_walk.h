// The pixels of a Bresenham line that fall inside a box. The walk starts
// where the line enters the box, so a line far longer than the raster costs
// only the pixels it can show, and the pixels are those of the whole walk.
#pragma once

#include <cstdint>

#include "platform/win32/types.h"

namespace platform {

// Inclusive pixel bounds.
struct PixelBox {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

// The part of the walk from `from` towards `to` (the end left out) that lies
// in the box: `count` steps from pixel (x, y) with the walk's error term.
struct SegmentSteps {
  std::int64_t count = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t error = 0;
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  int sx = 1;
  int sy = 1;
};
SegmentSteps ClipSegment(const PixelBox& box, POINT from, POINT to);

// Calls plot(x, y) for each pixel of the clipped walk, in walking order.
template <class Plot>
void WalkSegment(const PixelBox& box, POINT from, POINT to, Plot plot) {
  SegmentSteps walk = ClipSegment(box, from, to);
  for (std::int64_t step = 0; step < walk.count; ++step) {
    plot(static_cast<int>(walk.x), static_cast<int>(walk.y));
    const std::int64_t twice = 2 * walk.error;
    if (twice >= walk.dy) {
      walk.error += walk.dy;
      walk.x += walk.sx;
    }
    if (twice <= walk.dx) {
      walk.error += walk.dx;
      walk.y += walk.sy;
    }
  }
}

}  // namespace platform

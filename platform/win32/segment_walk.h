// The pixels of a Bresenham line that fall inside a box. The walk starts
// where the line enters the box, so a line far longer than the raster costs
// only the pixels it can show, and the pixels are those of the whole walk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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
// The part of a walk with an end outside the box: found by bisection.
SegmentSteps CutSegment(const PixelBox& box, POINT from, POINT to);

inline bool BoxHolds(const PixelBox& box, POINT at) {
  return at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom;
}

// Inline for the common walk the box holds whole: it starts at its first pixel.
inline SegmentSteps ClipSegment(const PixelBox& box, POINT from, POINT to) {
  if (!BoxHolds(box, from) || !BoxHolds(box, to)) return CutSegment(box, from, to);
  SegmentSteps steps;
  steps.dx = std::abs(std::int64_t{to.x} - from.x);
  steps.dy = -std::abs(std::int64_t{to.y} - from.y);
  steps.count = std::max(steps.dx, -steps.dy);
  steps.x = from.x;
  steps.y = from.y;
  steps.error = steps.dx + steps.dy;
  steps.sx = from.x < to.x ? 1 : -1;
  steps.sy = from.y < to.y ? 1 : -1;
  return steps;
}

// Calls plot(x, y) for each pixel of the steps, in walking order.
template <class Plot>
void ForEachStep(SegmentSteps walk, Plot plot) {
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

// Calls plot(x, y) for each pixel of the clipped walk, in walking order.
template <class Plot>
void WalkSegment(const PixelBox& box, POINT from, POINT to, Plot plot) {
  ForEachStep(ClipSegment(box, from, to), plot);
}

}  // namespace platform

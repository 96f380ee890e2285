// Segment clipping by the segment's parameter against each side of the box.
// A cut end is kept on the box: at huge pixel coordinates the parameter's
// rounding alone could otherwise throw it far outside.
#include "host/render/pixel_clip.h"

#include <algorithm>
#include <cmath>

namespace host {

bool ClipToRect(const PixelRect& rect, Point2d* from, Point2d* to) {
  const double dx = to->x - from->x;
  const double dy = to->y - from->y;
  if (!std::isfinite(from->x) || !std::isfinite(from->y) || !std::isfinite(dx) || !std::isfinite(dy)) return false;
  double enter = 0.0;
  double leave = 1.0;
  const double towards[4] = {-dx, dx, -dy, dy};
  const double room[4] = {from->x - rect.left, rect.right - from->x, from->y - rect.top, rect.bottom - from->y};
  for (int side = 0; side < 4; ++side) {
    if (towards[side] == 0.0) {
      if (room[side] < 0.0) return false;
      continue;
    }
    const double at = room[side] / towards[side];
    if (towards[side] < 0.0) {
      enter = std::max(enter, at);
    } else {
      leave = std::min(leave, at);
    }
  }
  if (enter > leave) return false;
  const Point2d start = *from;
  const auto onRect = [&rect, &start, dx, dy](double along) {
    return Point2d{std::clamp(start.x + dx * along, rect.left, rect.right),
                   std::clamp(start.y + dy * along, rect.top, rect.bottom)};
  };
  if (enter > 0.0) *from = onRect(enter);
  if (leave < 1.0) *to = onRect(leave);
  return true;
}

}  // namespace host

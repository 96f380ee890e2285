// Where a Bresenham walk enters and leaves a box. The walk's pixel at each
// step along its major axis has a closed form, so the entry step is found by
// bisection and the walk resumes there with the error term it would have had.
#include "platform/win32/segment_walk.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// Coordinates reach 2^32 apart; their products need more than 64 bits.
__extension__ typedef __int128 Wide;

struct Walk {
  std::int64_t dx;   // |x1 - x0|
  std::int64_t ady;  // |y1 - y0|
  bool xMajor;

  std::int64_t Steps() const { return xMajor ? dx : ady; }
  // The minor axis steps taken after `step` major ones, as the error term decides them.
  std::int64_t MinorAt(std::int64_t step) const {
    const std::int64_t major = xMajor ? dx : ady;
    const std::int64_t minor = xMajor ? ady : dx;
    return static_cast<std::int64_t>((Wide{2} * step * minor + major) / (Wide{2} * major));
  }
  std::int64_t XStepsAt(std::int64_t step) const { return xMajor ? step : MinorAt(step); }
  std::int64_t YStepsAt(std::int64_t step) const { return xMajor ? MinorAt(step) : step; }
};

// The first step in [from, to) where `reached` holds, `to` when none does;
// `reached` goes from false to true once along the walk.
template <class Reached>
std::int64_t FirstStep(std::int64_t from, std::int64_t to, Reached reached) {
  while (from < to) {
    const std::int64_t middle = from + (to - from) / 2;
    if (reached(middle)) {
      to = middle;
    } else {
      from = middle + 1;
    }
  }
  return from;
}

// Narrows [*first, *end) to the steps whose coordinate start + sign * taken(step) lies in [low, high].
template <class Taken>
void Narrow(std::int64_t start, int sign, std::int64_t low, std::int64_t high, Taken taken, std::int64_t* first,
            std::int64_t* end) {
  // Steps taken only grow: the bounds become limits on them.
  const std::int64_t fewest = sign > 0 ? low - start : start - high;
  const std::int64_t most = sign > 0 ? high - start : start - low;
  *first = FirstStep(*first, *end, [&](std::int64_t step) { return taken(step) >= fewest; });
  *end = FirstStep(*first, *end, [&](std::int64_t step) { return taken(step) > most; });
}

}  // namespace

SegmentSteps CutSegment(const PixelBox& box, POINT from, POINT to) {
  SegmentSteps steps;
  const Walk walk{std::abs(std::int64_t{to.x} - from.x), std::abs(std::int64_t{to.y} - from.y),
                  std::abs(std::int64_t{to.x} - from.x) >= std::abs(std::int64_t{to.y} - from.y)};
  if (walk.Steps() == 0) return steps;
  steps.sx = from.x < to.x ? 1 : -1;
  steps.sy = from.y < to.y ? 1 : -1;
  steps.dx = walk.dx;
  steps.dy = -walk.ady;
  std::int64_t first = 0;
  std::int64_t end = walk.Steps();
  Narrow(from.x, steps.sx, box.left, box.right, [&](std::int64_t step) { return walk.XStepsAt(step); }, &first, &end);
  Narrow(from.y, steps.sy, box.top, box.bottom, [&](std::int64_t step) { return walk.YStepsAt(step); }, &first, &end);
  if (first >= end) return steps;
  const std::int64_t xSteps = walk.XStepsAt(first);
  const std::int64_t ySteps = walk.YStepsAt(first);
  steps.count = end - first;
  steps.x = from.x + steps.sx * xSteps;
  steps.y = from.y + steps.sy * ySteps;
  // The error term after those steps; it stays within the line's extent.
  steps.error = static_cast<std::int64_t>(Wide{walk.dx} * (ySteps + 1) - Wide{walk.ady} * (xSteps + 1));
  return steps;
}

}  // namespace platform

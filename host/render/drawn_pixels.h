// The view pixels a drawing may touch, as rectangles (right and bottom left
// out) cut to the view: what a kept picture repaints or puts back.
#pragma once

#include <cstddef>
#include <vector>

#include "host/curves2d/curve_records.h"
#include "host/vecmath/range.h"
#include "host/vecmath/transform2d.h"
#include "platform/win32/types.h"

namespace host {

class View;

// Pixels added on each side of a box.
struct PixelMargins {
  int left;
  int top;
  int right;
  int bottom;
};

bool IsEmptyPixels(const RECT& pixels);
RECT WholeView(const View& view);
// The pixels of the world box grown by the margins.
RECT PixelsOfRange(const View& view, const Range2d& range, const PixelMargins& margins);
// The same for a box already in view pixels.
RECT PixelsOfPixelBox(const View& view, const Range2d& pixels, const PixelMargins& margins);
// The pixels a curve drawn with the placement can reach, grown by margin;
// the whole view for a curve without a range.
RECT PixelsOfCurve(const View& view, const TypedCurve2d& curve, const Matrix2d* placement, int margin);
// A world box holding every point the pixels show.
Range2d WorldOfPixels(const View& view, const RECT& pixels);
RECT UniteRects(const RECT& a, const RECT& b);
// Beyond this many areas changed in one go, their common box is repainted once.
inline constexpr std::size_t kMostSeparateAreas = 32;
// Beyond kMostSeparateAreas, the areas become their common box.
void UniteWhenMany(std::vector<RECT>* areas);
// Rectangles that overlap so much that one pass over their common box costs
// no more than two are joined; the others are kept as they are.
void JoinOverlapping(std::vector<RECT>* areas);

}  // namespace host

// The view pixels a drawing may touch, as rectangles (right and bottom left
// out) cut to the view: what a kept picture repaints or puts back.
#pragma once

#include "host/curves2d/curve_records.h"
#include "host/vecmath/range.h"
#include "host/vecmath/transform2d.h"
#include "platform/win32/types.h"

namespace host {

class View;

bool IsEmptyPixels(const RECT& pixels);
RECT WholeView(const View& view);
// The pixels of the world box grown by margin pixels on every side.
RECT PixelsOfRange(const View& view, const Range2d& range, int margin);
// The pixels a curve drawn with the placement can reach, grown by margin;
// the whole view for a curve without a range.
RECT PixelsOfCurve(const View& view, const TypedCurve2d& curve, const Matrix2d* placement, int margin);
// A world box holding every point the pixels show.
Range2d WorldOfPixels(const View& view, const RECT& pixels);
RECT UniteRects(const RECT& a, const RECT& b);

}  // namespace host

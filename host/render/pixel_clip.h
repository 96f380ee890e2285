// Cutting a segment in view pixels to a box, so that drawing costs what the
// view shows however far the curve reaches beyond it.
#pragma once

#include "host/vecmath/points_vectors.h"

namespace host {

struct PixelRect {
  double left;
  double top;
  double right;
  double bottom;
};

// The part of *from..*to inside the box, the ends moved onto it; false when
// none is, or when an end or the span is not a finite number of pixels.
bool ClipToRect(const PixelRect& rect, Point2d* from, Point2d* to);

}  // namespace host

// A point in view (window) pixels, y growing downward. Locating, strokes and
// the view/world conversions all speak it, so it lives on its own.
#pragma once

#include "platform/win32/types.h"

// Two signed 32-bit pixel coordinates; default construction leaves them unset.
using ViewPoint = POINT;

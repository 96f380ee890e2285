// The nearest pixel to a view coordinate, halves away from zero; coordinates
// far outside any window saturate instead of overflowing. Millions of points
// go through it per redraw, so the common case stays off the library call.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/win32/types.h"

namespace host {

inline constexpr double kPixelLimit = 1 << 30;

inline LONG NearestPixel(double value) {
  if (!(value > -kPixelLimit && value < kPixelLimit)) {
    return static_cast<LONG>(std::lround(std::clamp(value, -kPixelLimit, kPixelLimit)));
  }
  const auto whole = static_cast<LONG>(value);  // toward zero
  const double rest = value - whole;            // exact: the fraction of a double is one
  return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

}  // namespace host

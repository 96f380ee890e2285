// Rounding view coordinates to whole pixels, as std::lround does (halves
// away from zero), without its library call: curves round every sample.
#pragma once

#include <cstdint>

namespace host {

// For |value| below 2^31; the fraction beside the truncation is exact there.
inline std::int32_t RoundHalfAway(double value) {
  const auto whole = static_cast<std::int32_t>(value);
  const double fraction = value - static_cast<double>(whole);
  if (fraction >= 0.5) return whole + 1;
  if (fraction <= -0.5) return whole - 1;
  return whole;
}

}  // namespace host

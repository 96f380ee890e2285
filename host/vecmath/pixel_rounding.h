// Rounding view coordinates to whole pixels, as std::lround does (halves
// away from zero), without its library call: curves and views round every
// point they show.
#pragma once

#include <cstdint>

namespace host {

// For |value| below 2^31; the fraction beside the truncation is exact there.
// Flags, not branches: the fractions of a drawing's points follow no pattern.
inline std::int32_t RoundHalfAway(double value) {
  const auto whole = static_cast<std::int32_t>(value);
  const double fraction = value - static_cast<double>(whole);
  return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

}  // namespace host

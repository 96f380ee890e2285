/*
 * Checks NearestPixel against clamping to kPixelLimit and then calling std::lround, which rounds
 * halves away from zero. The cases cover chosen edges, the neighbours of whole and half values,
 * and NaN.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/zengine/pixel_rounding.h"

namespace {

// Clamps before rounding, so huge and infinite inputs reach lround as a limit that fits.
LONG LibraryRounding(double value) {
  return static_cast<LONG>(std::lround(std::clamp(value, -host::kPixelLimit, host::kPixelLimit)));
}

TEST(PixelRoundingTest, GivesTheLibrarysNearestPixelAtHalvesEdgesAndLimits) {
  const double values[] = {0.0,      -0.0,      0.5,        -0.5,       1.5,         -1.5,   2.5,     -2.5,
                           0.49,     -0.49,     0.51,       -0.51,      7.0,         -7.0,   1e6 + 0.5, -1e6 - 0.5,
                           1073741823.5, -1073741823.5, host::kPixelLimit, -host::kPixelLimit, 1e300, -1e300,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const double value : values) EXPECT_EQ(host::NearestPixel(value), LibraryRounding(value)) << value;
}

TEST(PixelRoundingTest, AgreesOneStepEitherSideOfEveryHalf) {
  // Where x + 0.5 would round up in floating point, the nearest pixel must not.
  for (int whole = -3000; whole <= 3000; ++whole) {
    const double half = whole + 0.5;
    // For example, the double just below 0.5 gives exactly 1.0 when 0.5 is added, so flooring that
    // sum would yield 1 where 0 is nearest.
    for (const double value : {std::nextafter(half, -1e9), half, std::nextafter(half, 1e9),
                               std::nextafter(static_cast<double>(whole), -1e9),
                               std::nextafter(static_cast<double>(whole), 1e9)}) {
      ASSERT_EQ(host::NearestPixel(value), LibraryRounding(value)) << value;
    }
  }
}

TEST(PixelRoundingTest, SaturatesNotANumberAsTheLibraryDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(host::NearestPixel(nan), LibraryRounding(nan));
}

}  // namespace

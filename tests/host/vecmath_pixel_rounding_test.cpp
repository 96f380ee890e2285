// Pixel rounding against std::lround: halves, the doubles either side of
// them, and the largest coordinates a curve sample keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "host/vecmath/pixel_rounding.h"

namespace {

// Compares RoundHalfAway with std::lround, first at chosen values where rounding changes direction
// and then at random ones. Both take halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
TEST(PixelRoundingTest, AgreesWithLroundOnHalvesAndTheirNeighbours) {
  constexpr double kLimit = 1 << 24;
  for (const double whole : {0.0, 1.0, 2.0, 7.0, 1023.0, 65535.0, kLimit - 1.0}) {
    for (const double sign : {1.0, -1.0}) {
      for (const double offset : {0.0, 0.25, 0.5, 0.75}) {
        const double at = sign * (whole + offset);
        // The neighbour just below 0.5 must give 0, but adding 0.5 to it in double arithmetic
        // gives exactly 1.0, so a plain add-and-truncate fails here.
        for (const double value : {at, std::nextafter(at, -kLimit * 2), std::nextafter(at, kLimit * 2)}) {
          SCOPED_TRACE(value);
          EXPECT_EQ(host::RoundHalfAway(value), std::lround(value));
        }
      }
    }
  }
  EXPECT_EQ(host::RoundHalfAway(kLimit), std::lround(kLimit));
  EXPECT_EQ(host::RoundHalfAway(-kLimit), std::lround(-kLimit));
  EXPECT_EQ(host::RoundHalfAway(std::numeric_limits<double>::denorm_min()), 0);
  EXPECT_EQ(host::RoundHalfAway(-0.0), 0);
}

TEST(PixelRoundingTest, AgreesWithLroundOnRandomCoordinates) {
  // The fixed seed repeats the same values on each run.
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> coordinate(-(1 << 24), 1 << 24);
  std::uniform_real_distribution<double> near(-40.0, 40.0);
  for (int trial = 0; trial < 100000; ++trial) {
    // Half the trials stay within 40 of zero, which the wide range would seldom hit.
    const double value = trial % 2 == 0 ? coordinate(random) : near(random);
    ASSERT_EQ(host::RoundHalfAway(value), std::lround(value)) << value;
  }
}

}  // namespace

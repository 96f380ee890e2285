// The pixels of a box in view pixels against the rounding by std::floor and
// std::ceil: whole and half coordinates and their neighbours, both signs,
// the view's sides, far beyond them, infinities and NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "host/render/drawn_pixels.h"
#include "tests/host/render_fixture.h"

namespace {

// The view is 100 x 80: each side's pixels, the one past the right and
// bottom sides taken in, bounded to the view.
RECT Reference(double left, double top, double right, double bottom) {
  const auto bounded = [](double pixel, double side) -> LONG {
    if (std::isnan(pixel)) return 0;
    return static_cast<LONG>(std::clamp(pixel, -1.0, side + 1.0));
  };
  const RECT cut{std::max<LONG>(0, bounded(std::floor(left), 100)), std::max<LONG>(0, bounded(std::floor(top), 80)),
                 std::min<LONG>(100, bounded(std::ceil(right) + 1.0, 100)),
                 std::min<LONG>(80, bounded(std::ceil(bottom) + 1.0, 80))};
  return host::IsEmptyPixels(cut) ? RECT{0, 0, 0, 0} : cut;
}

class DrawnPixelsTest : public render_test::RenderViewTest {};

TEST_F(DrawnPixelsTest, PixelBoxesRoundAsFloorAndCeilDo) {
  std::vector<double> values{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 3e9, -3e9};
  for (const double whole : {0.0, 1.0, 7.0, 79.0, 80.0, 81.0, 99.0, 100.0, 101.0, 1e6}) {
    for (const double offset : {0.0, 0.5, 0.25}) {
      for (const double sign : {1.0, -1.0}) {
        const double at = sign * (whole + offset);
        values.insert(values.end(), {at, std::nextafter(at, -1e300), std::nextafter(at, 1e300)});
      }
    }
  }
  for (const double low : values) {
    for (const double high : {low, 3.5, 50.0, -0.5, 120.25}) {
      SCOPED_TRACE(testing::Message() << "low " << low << ", high " << high);
      const Range2d box{{low, low}, {high, high}};
      EXPECT_EQ(host::PixelsOfPixelBox(view(), box, host::PixelMargins{0, 0, 0, 0}), Reference(low, low, high, high));
      EXPECT_EQ(host::PixelsOfPixelBox(view(), box, host::PixelMargins{4, 3, 2, 1}),
                Reference(low - 4, low - 3, high + 2, high + 1));
    }
  }
}

}  // namespace

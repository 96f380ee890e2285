// An element's dash in view pixels: its own lengths, world units carried
// into pixels with drawn and gap in turn, where it has them, else its dash
// type's pattern.
#include <gtest/gtest.h>

#include <vector>

#include "host/render/dash_types.h"
#include "host/styles/element_style.h"

namespace {

struct DashCase {
  const char* name;
  SHORT type;
  std::vector<double> lengths;  // world units
  double worldPerPixel;
  double pixelWidth;
  std::vector<double> pixels;  // drawn positive, gaps negative
};

TEST(ElementDashTest, OwnLengthsAreDrawnInPixelsOfTheView) {
  const std::vector<DashCase> cases = {
      {"the type's own pattern", 1, {}, 0.1, 1, {6.0, -3.0}},
      {"lengths drawn and gap in turn", 13, {10.0, 5.0}, 0.1, 1, {100.0, -50.0}},
      {"an odd count goes round twice", 1, {4.0, 1.0, 2.0}, 0.5, 1, {8.0, -2.0, 4.0, -8.0, 2.0, -4.0}},
      {"-1 is the line's width", 2, {-1.0, 2.0}, 1.0, 3, {3.0, -2.0}},
      {"a solid line keeps no dash", 0, {10.0, 5.0}, 0.1, 1, {}},
  };
  for (const DashCase& each : cases) {
    host::ElementStyle style;
    style.dashType = each.type;
    style.dashLengths = each.lengths;
    const host::ElementDash dash(style, each.worldPerPixel, each.pixelWidth);
    EXPECT_EQ(std::vector<double>(dash.pixels().begin(), dash.pixels().end()), each.pixels) << each.name;
  }
}

}  // namespace

// Where the pinpoint aid puts a cursor: on the target within the zone, else
// on the nearer axis within the zone, else nowhere.
#include <gtest/gtest.h>

#include <cmath>

#include "host/inference/pinpoint_snap.h"

namespace {

struct SnapCase {
  const char* meaning;
  Point2d cursor;
  bool snaps;
  Point2d expected;
};

TEST(PinpointSnap, TheTargetComesFirstThenTheNearerAxis) {
  // Target (10, 20), axes turned by 30 degrees, a zone of 0.5.
  const host::PinpointAxes axes{{10.0, 20.0}, std::acos(-1.0) / 6};
  const double c = std::cos(axes.rotation);
  const double s = std::sin(axes.rotation);
  const SnapCase cases[] = {
      {"near the target", {10.3, 20.2}, true, {10.0, 20.0}},
      {"near the first axis", {10 + 8 * c - 0.2 * s, 20 + 8 * s + 0.2 * c}, true, {10 + 8 * c, 20 + 8 * s}},
      {"near the second axis", {10 - 6 * s + 0.3 * c, 20 + 6 * c + 0.3 * s}, true, {10 - 6 * s, 20 + 6 * c}},
      {"beyond the zone of both", {10 + 4 * c - 1 * s, 20 + 4 * s + 1 * c}, false, {}},
  };
  for (const SnapCase& each : cases) {
    SCOPED_TRACE(each.meaning);
    const auto snapped = host::SnapToPinpoint(axes, each.cursor, 0.5);
    ASSERT_EQ(snapped.has_value(), each.snaps);
    if (!each.snaps) continue;
    EXPECT_NEAR(snapped->x, each.expected.x, 1e-12);
    EXPECT_NEAR(snapped->y, each.expected.y, 1e-12);
  }
}

}  // namespace

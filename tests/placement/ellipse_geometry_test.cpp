// The ellipse command's constructions against the ellipse equation: the
// first axis from a centre or from its ends, the band that keeps the point
// on the ellipse between the lines across the axis ends, the second radius
// through that point, and the ratio beyond which nothing is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/vecmath/tolerance.h"
#include "placement/geometry/ellipse_geometry.h"

namespace {

constexpr double kExact = 1e-9;

EllipseInput Clicked(int centreMode, std::initializer_list<Point2d> points) {
  EllipseInput input;
  input.centreMode = centreMode;
  int i = 0;
  for (const Point2d& p : points) {
    input.points[i] = p;
    input.given[i] = input.accepted[i] = 1;
    ++i;
  }
  return input;
}

void ExpectEllipse(const Ellipse2d& e, Point2d centre, double a, double b, double angle) {
  EXPECT_NEAR(e.center.x, centre.x, kExact);
  EXPECT_NEAR(e.center.y, centre.y, kExact);
  EXPECT_NEAR(e.majorRadius, a, kExact);
  EXPECT_NEAR(e.minorRadius, b, kExact);
  EXPECT_NEAR(std::atan2(e.majorAxis.y, e.majorAxis.x), angle, kExact);
}

struct ThroughCase {
  const char* name;
  int centreMode;
  Point2d points[3];
  Point2d centre;
  double angle;
};

// Each third point lies on the ellipse of radii 10 and 5: x^2/100 + y^2/25 = 1
// in the ellipse's frame, so the rebuild gives exactly those radii.
TEST(EllipseGeometry, SecondRadiusPassesThroughThePoint) {
  const double turned = std::atan2(8.0, 6.0);
  const ThroughCase cases[] = {
      {"about a centre", 1, {{0, 0}, {10, 0}, {6, 4}}, {0, 0}, 0.0},
      {"by the axis ends", 0, {{0, 0}, {20, 0}, {16, 4}}, {10, 0}, 0.0},
      {"about a centre, turned", 1, {{0, 0}, {6, 8}, {0.4, 7.2}}, {0, 0}, turned},
      {"below the axis", 1, {{0, 0}, {10, 0}, {-6, -4}}, {0, 0}, 0.0},
  };
  for (const ThroughCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ellipse2d ellipse{};
    int shown = 0;
    ASSERT_EQ(RebuildEllipseThroughPoint(Clicked(c.centreMode, {c.points[0], c.points[1], c.points[2]}), &ellipse,
                                         &shown),
              S_OK);
    EXPECT_EQ(shown, 1);
    ExpectEllipse(ellipse, c.centre, 10, 5, c.angle);
  }
}

TEST(EllipseGeometry, KeyedValuesOverrideThePoints) {
  EllipseInput keyed = Clicked(1, {{10, 10}});
  keyed.given[2] = 1;
  keyed.points[2] = {6, 16};
  keyed.angle = std::numbers::pi / 2;
  keyed.angleLocked = 1;
  keyed.firstRadius = 10;
  keyed.firstLocked = 1;
  Ellipse2d ellipse{};
  ASSERT_EQ(RebuildEllipseThroughPoint(keyed, &ellipse, nullptr), S_OK);
  ExpectEllipse(ellipse, {10, 10}, 10, 5, std::numbers::pi / 2);

  // Both radii keyed: the ellipse needs no point on it, and the axis end
  // gives only the direction.
  EllipseInput radii = Clicked(1, {{0, 0}, {0, 3}});
  radii.given[2] = 0;
  radii.firstRadius = 8;
  radii.secondRadius = 2;
  radii.firstLocked = radii.secondLocked = 1;
  ASSERT_EQ(ComputeEllipseGeometry(radii, &ellipse), S_OK);
  ExpectEllipse(ellipse, {0, 0}, 8, 2, std::numbers::pi / 2);
}

// By the axis the centre lies between two clicked ends, but a first radius
// along a keyed angle from the first end.
TEST(EllipseGeometry, AxisCentreFromTheEndsOrFromTheKeyedAngle) {
  EllipseInput ends = Clicked(0, {{0, 0}, {20, 0}});
  EXPECT_NEAR(ComputeEllipseAxis(ends).centre.x, 10, kExact);
  ends.angle = std::numbers::pi;
  ends.angleLocked = 1;
  const EllipseAxis axis = ComputeEllipseAxis(ends);
  EXPECT_NEAR(axis.centre.x, -10, kExact);
  EXPECT_NEAR(axis.centre.y, 0, kExact);
  EXPECT_NEAR(axis.firstRadius, 10, kExact);
}

struct BandCase {
  const char* name;
  Point2d point;
  int inBand;
  Point2d kept;  // where the point is left
};

TEST(EllipseGeometry, BandAcrossTheAxisEnds) {
  const EllipseAxis axis{{0, 0}, 0.0, 10.0};
  const double t = GetZeroTolerance();
  const BandCase cases[] = {
      {"inside", {6, 4}, 1, {6, 4}},
      {"on the band line", {10, 3}, 1, {10, 3}},
      {"beyond the end", {12, 3}, 0, {10 - t, 3}},
      {"beyond the start", {-15, -2}, 0, {-10 + t, -2}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Point2d point = c.point;
    EXPECT_EQ(KeepInAxisBand(axis, &point), c.inBand);
    EXPECT_NEAR(point.x, c.kept.x, 1e-12);
    EXPECT_NEAR(point.y, c.kept.y, 1e-12);
  }
  // Turned a quarter: the band runs across y.
  Point2d above{3, 12};
  EXPECT_EQ(KeepInAxisBand({{0, 0}, std::numbers::pi / 2, 10.0}, &above), 0);
  EXPECT_NEAR(above.y, 10 - t, 1e-9);
}

TEST(EllipseGeometry, PointOutsideTheBandLeavesTheEllipse) {
  Ellipse2d ellipse{};
  ASSERT_EQ(RebuildEllipseThroughPoint(Clicked(1, {{0, 0}, {10, 0}, {6, 4}}), &ellipse, nullptr), S_OK);
  const Ellipse2d before = ellipse;
  int shown = 1;
  EXPECT_EQ(RebuildEllipseThroughPoint(Clicked(1, {{0, 0}, {10, 0}, {14, 4}}), &ellipse, &shown), S_FALSE);
  EXPECT_EQ(shown, 0);
  ExpectEllipse(ellipse, before.center, before.majorRadius, before.minorRadius, 0.0);
}

// b = 100 a is the first ratio not shown: x^2/a^2 + y^2/b^2 = 1 at x = 0.6 a
// gives y = 0.8 b.
TEST(EllipseGeometry, RatioOfAHundredIsNotShown) {
  const double a = 1.0;
  const EllipseAxis axis{{0, 0}, 0.0, a};
  EXPECT_NEAR(SecondRadiusThrough(axis, {0.6, 0.8 * 100.0}), 100.0, 1e-9);
  Ellipse2d ellipse{};
  int shown = 1;
  EXPECT_EQ(RebuildEllipseThroughPoint(Clicked(1, {{0, 0}, {a, 0}, {0.6, 0.8 * 100.0}}), &ellipse, &shown), S_FALSE);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(RebuildEllipseThroughPoint(Clicked(1, {{0, 0}, {a, 0}, {0.6, 0.8 * 99.0}}), &ellipse, &shown), S_OK);
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(ellipse.minorRadius, 99.0, 1e-9);
}

TEST(EllipseGeometry, SecondRadiusAtTheCentreAndOnTheAxis) {
  const EllipseAxis axis{{2, 2}, 0.0, 10.0};
  // On the axis itself no ellipse of that first axis passes: y = 0 gives
  // b^2 = 0, and the distance from the centre is taken.
  EXPECT_NEAR(SecondRadiusThrough(axis, {5, 2}), 3.0, kExact);
  // Straight across the centre the second radius is the distance.
  EXPECT_NEAR(SecondRadiusThrough(axis, {2, 9}), 7.0, kExact);
}

TEST(EllipseGeometry, CoincidentPointsGiveNoEllipse) {
  Ellipse2d ellipse{};
  EXPECT_EQ(ComputeEllipseGeometry(Clicked(1, {{0, 0}, {10, 0}, {10, 0}}), &ellipse), E_INVALIDARG);
  EXPECT_EQ(RebuildEllipseThroughPoint(Clicked(0, {{0, 0}, {0, 0}, {3, 3}}), &ellipse, nullptr), E_INVALIDARG);
  EXPECT_EQ(ComputeEllipseGeometry(Clicked(1, {{0, 0}, {10, 0}}), &ellipse), E_FAIL) << "no third point yet";
}

}  // namespace

// The circle command's constructions: three points, a keyed radius through
// one or two points, a centre, a line left tangentially, and the inputs that
// give no circle.
#include <gtest/gtest.h>

#include <cmath>

#include "host/curves2d/line2d.h"
#include "placement/geometry/circle_geometry.h"

namespace {

// Feeds filled-in inputs straight to the one function that computes a circle, and compares the
// result with centres and radii known in advance. The mode, the flags for given points and the
// locked radius together decide which construction is used. Several tests change one field of an
// input and compute again, so the later expectation depends on the values set before it.
constexpr double kExact = 1e-9;

// Points fill the slots from the first onwards and each is flagged as given. A radius or a tangent
// line has to be set by the caller afterwards.
CircleInput Given(int mode, std::initializer_list<Point2d> points) {
  CircleInput input;
  input.mode = mode;
  int i = 0;
  for (const Point2d& p : points) {
    input.points[i] = p;
    input.given[i++] = 1;
  }
  return input;
}

// A circle is held as an ellipse, so both radii must agree.
void ExpectCircle(const Ellipse2d& circle, Point2d centre, double radius) {
  EXPECT_NEAR(circle.center.x, centre.x, kExact);
  EXPECT_NEAR(circle.center.y, centre.y, kExact);
  EXPECT_NEAR(circle.majorRadius, radius, kExact);
  EXPECT_NEAR(circle.minorRadius, radius, kExact);
}

TEST(CircleGeometry, ThroughThreePoints) {
  Ellipse2d circle;
  ASSERT_EQ(ComputeCircleGeometry(Given(kCircleThreePoints, {{10, 0}, {0, 10}, {-10, 0}}), &circle), S_OK);
  ExpectCircle(circle, {0, 0}, 10);
}

TEST(CircleGeometry, CentreAndPointOrKeyedRadius) {
  Ellipse2d circle;
  ASSERT_EQ(ComputeCircleGeometry(Given(kCircleCentre, {{5, 5}, {8, 9}}), &circle), S_OK);
  // The offset from the centre is (3, 4), so the radius is 5.
  ExpectCircle(circle, {5, 5}, 5);

  // A centre alone suffices here because the radius is locked; the same input without one is
  // refused with E_FAIL further down.
  CircleInput keyed = Given(kCircleCentre, {{5, 5}});
  keyed.radius = 12.5;
  keyed.radiusLocked = 1;
  ASSERT_EQ(ComputeCircleGeometry(keyed, &circle), S_OK);
  ExpectCircle(circle, {5, 5}, 12.5);
  // The keyed radius wins over the pointer's distance.
  keyed.points[1] = {100, 5};
  keyed.given[1] = 1;
  ASSERT_EQ(ComputeCircleGeometry(keyed, &circle), S_OK);
  ExpectCircle(circle, {5, 5}, 12.5);
}

// With a keyed radius the third point chooses between the two circles
// through the first two.
TEST(CircleGeometry, KeyedRadiusThroughTwoPointsOnTheThirdPointsSide) {
  // Half the distance between the first two points is 3 and the radius 5, so the possible centres
  // are (0, 4) and (0, -4). The third point only picks the side and need not lie on the circle.
  CircleInput input = Given(kCircleThreePoints, {{-3, 0}, {3, 0}, {0, 10}});
  input.radius = 5;
  input.radiusLocked = 1;
  Ellipse2d circle;
  ASSERT_EQ(ComputeCircleGeometry(input, &circle), S_OK);
  ExpectCircle(circle, {0, 4}, 5);
  input.points[2] = {0, -10};
  ASSERT_EQ(ComputeCircleGeometry(input, &circle), S_OK);
  ExpectCircle(circle, {0, -4}, 5);
  // Before the third point the first of the two centres is shown.
  input.given[2] = 0;
  ASSERT_EQ(ComputeCircleGeometry(input, &circle), S_OK);
  // Either centre is accepted, since the test fixes only the distance of 4 from the chord.
  EXPECT_NEAR(std::fabs(circle.center.y), 4, kExact);
}

TEST(CircleGeometry, TangentToALine) {
  CircleInput input = Given(kCircleTangent, {{0, 0}, {0, 20}});
  input.assistEngaged = 1;
  // The line arrives at the start along x, so the centre must be straight above or below the
  // start. The end at (0, 20) puts it halfway, at (0, 10).
  ASSERT_EQ(CreateLine2dFromPoints(&input.tangentLine, {-10, 0}, {0, 0}), 0);
  Ellipse2d circle;
  ASSERT_EQ(ComputeCircleGeometry(input, &circle), S_OK);
  ExpectCircle(circle, {0, 10}, 10);
  // The same points are refused while the direction is undecided, even though a circle could be
  // computed from them.
  input.directionUndecided = 1;
  EXPECT_EQ(ComputeCircleGeometry(input, &circle), E_INVALIDARG);
}

// The name is printed with a failed expectation, to tell which row of the table broke.
struct NoCircleCase {
  const char* name;
  CircleInput input;
  HRESULT expected;
};

TEST(CircleGeometry, InputsThatGiveNoCircle) {
  // The points are 30 apart but a radius of 5 reaches only 10.
  CircleInput farApart = Given(kCircleThreePoints, {{0, 0}, {30, 0}});
  farApart.radius = 5;
  farApart.radiusLocked = 1;
  // The end lies on the tangent line itself, where no circle of finite radius can touch the line
  // at the start and still reach the end.
  CircleInput tangentOnLine = Given(kCircleTangent, {{0, 0}, {10, 0}});
  tangentOnLine.assistEngaged = 1;
  CreateLine2dFromPoints(&tangentOnLine.tangentLine, {-10, 0}, {0, 0});
  const NoCircleCase cases[] = {
      {"nothing given", CircleInput{}, E_FAIL},
      {"second on the first", Given(kCircleThreePoints, {{1, 1}, {1, 1}}), E_INVALIDARG},
      {"third on the first", Given(kCircleThreePoints, {{1, 1}, {5, 1}, {1, 1}}), E_INVALIDARG},
      {"third on the second", Given(kCircleThreePoints, {{1, 1}, {5, 1}, {5, 1}}), E_INVALIDARG},
      {"collinear", Given(kCircleThreePoints, {{0, 0}, {5, 0}, {10, 0}}), E_INVALIDARG},
      {"two points, no radius", Given(kCircleThreePoints, {{0, 0}, {5, 0}}), E_INVALIDARG},
      {"farther apart than the diameter", farApart, E_INVALIDARG},
      {"tangent end on the line", tangentOnLine, E_INVALIDARG},
      {"centre only, no radius", Given(kCircleCentre, {{0, 0}}), E_FAIL},
      {"centre mode with a third point", Given(kCircleCentre, {{0, 0}, {5, 0}, {0, 5}}), E_INVALIDARG},
  };
  for (const NoCircleCase& c : cases) {
    Ellipse2d circle;
    EXPECT_EQ(ComputeCircleGeometry(c.input, &circle), c.expected) << c.name;
  }
}

TEST(CircleGeometry, MirrorThroughAPointOnTheCircle) {
  Ellipse2d circle;
  ASSERT_EQ(ComputeCircleGeometry(Given(kCircleCentre, {{0, 5}, {0, 0}}), &circle), S_OK);
  // The centre moves to the far side of the given point, from (0, 5) to (0, -5). The radius is
  // unchanged, so the point stays on the circle.
  MirrorCircleCentre(&circle, {0, 0});
  ExpectCircle(circle, {0, -5}, 5);
}

}  // namespace

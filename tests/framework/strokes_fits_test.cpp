// The line and circle fits, the plane constructions and the snapping and
// tangency rules that the stroke segmentation is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/strokes/fit_circle.h"
#include "framework/strokes/fit_line.h"
#include "framework/strokes/plane_geometry.h"
#include "framework/strokes/right_angle_snap.h"
#include "framework/strokes/tangency_repair.h"

namespace {

// Feeds made-up point runs and exact coordinates to the geometry helpers and compares the answers
// with values known beforehand. Two generators, for a line and for a circle, round their points to
// whole pixels as a pen stroke would be, so the fits are held to a pixel or two. The plane
// constructions take exact input and are held to 1e-6 or tighter. Helpers that may have no answer
// return an optional, and degenerate input must leave it empty. The tests share no state and can
// run in any order.
std::vector<ViewPoint> PointsAlong(double angleDegrees, int count, int wiggle) {
  std::vector<ViewPoint> points;
  const double angle = angleDegrees * kDegreesToRadians;
  for (int i = 0; i < count; ++i) {
    const double t = i * 3.0;
    // Cycles through -wiggle, 0 and +wiggle across the line, so the noise stays centred on it and
    // does not tilt the fit.
    const double side = (i % 3 - 1) * wiggle;
    points.push_back(ViewPoint{static_cast<LONG>(std::lround(400 + t * std::cos(angle) - side * std::sin(angle))),
                               static_cast<LONG>(std::lround(300 + t * std::sin(angle) + side * std::cos(angle)))});
  }
  return points;
}

// A positive sweep turns from +x towards +y, and a negative one the other way.
std::vector<ViewPoint> PointsOnCircle(Point2d centre, double radius, double startDegrees, double sweepDegrees,
                                      int count) {
  std::vector<ViewPoint> points;
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 puts the last point exactly at the end of the sweep, so count must be
    // at least 2. Five points over 180 degrees fall at 0, 45, 90, 135 and 180.
    const double angle = (startDegrees + sweepDegrees * i / (count - 1)) * kDegreesToRadians;
    points.push_back(ViewPoint{static_cast<LONG>(std::lround(centre.x + radius * std::cos(angle))),
                               static_cast<LONG>(std::lround(centre.y + radius * std::sin(angle)))});
  }
  return points;
}

// Steep and vertical runs fit as well as flat ones: the fit measures across
// the line, not along y.
TEST(StrokeFitLine, FitsRunsAtEveryAngleIncludingVertical) {
  for (const double angle : {0.0, 30.0, 60.0, 80.0, 88.0, 89.5, 90.0, 90.5, 92.0, 135.0, 179.0}) {
    const std::vector<ViewPoint> points = PointsAlong(angle, 80, 1);
    const FittedLine line = FitLine(points.data(), static_cast<int>(points.size()));
    // A wiggle of 1 plus at most 0.71 from rounding x and y puts points up to 1.71 pixels from the
    // ideal line, just under the limit.
    EXPECT_LT(LineDeviation(points.data(), static_cast<int>(points.size()), line.p, line.q), 1.8) << angle;
  }
}

TEST(StrokeFitLine, RunningSumsFitAnyRunAsTheDirectFitDoes) {
  const std::vector<ViewPoint> points = PointsAlong(63.0, 50, 2);
  const StrokeMoments moments(points.data(), 50);
  const FittedLine direct = FitLine(points.data() + 10, 25);
  // Takes first and last index, both included: 10 to 34 are the 25 points that the direct fit gets
  // as a start and a count.
  const FittedLine summed = moments.FitLine(10, 34);
  // Compares deviations rather than p and q, since two different pairs of points can describe the
  // same line.
  EXPECT_NEAR(LineDeviation(points.data() + 10, 25, summed.p, summed.q),
              LineDeviation(points.data() + 10, 25, direct.p, direct.q), 1e-9);
}

TEST(StrokeFitLine, ShortRunsAndCoincidentPoints) {
  const std::vector<ViewPoint> two{{5, 5}, {9, 8}};
  const FittedLine line = FitLine(two.data(), 2);
  EXPECT_EQ(line.p.x, 5);
  EXPECT_EQ(line.q.y, 8);
  EXPECT_EQ(LineDeviation(two.data(), 2, line.p, line.q), 0.0);
  const std::vector<ViewPoint> around{{0, 0}, {3, 4}, {6, 8}};
  // With p equal to q there is no direction to measure across, so the deviation is the distance to
  // that point: (6, 8) is 10 away.
  EXPECT_DOUBLE_EQ(LineDeviation(around.data(), 3, Point2d{0, 0}, Point2d{0, 0}), 10.0);
}

TEST(StrokeFitCircle, ThreePointsGiveTheCircleUnlessCollinear) {
  const std::optional<PixelCircle> circle = CircleThroughPoints(Point2d{10, 0}, Point2d{0, 10}, Point2d{-10, 0});
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle->centre.x, 0.0, 1e-9);
  EXPECT_NEAR(circle->centre.y, 0.0, 1e-9);
  EXPECT_NEAR(circle->radius, 10.0, 1e-9);
  EXPECT_FALSE(CircleThroughPoints(Point2d{0, 0}, Point2d{1, 1}, Point2d{2, 2}));
  EXPECT_FALSE(CircleThroughPoints(Point2d{0, 0}, Point2d{0, 0}, Point2d{2, 5}));
}

TEST(StrokeFitCircle, TriplesFitIgnoresAHookAtTheEnd) {
  std::vector<ViewPoint> points = PointsOnCircle(Point2d{300, 300}, 120, 0, 270, 90);
  // The arc ends at (300, 180), so the hook lands at (330, 210), about 95 from the centre and 25
  // pixels inside the circle.
  points.push_back(ViewPoint{points.back().x + 30, points.back().y + 30});  // the pen slips on release
  const std::optional<CircleFit> fit = FitCircleByTriples(points.data(), static_cast<int>(points.size()));
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->centre.x, 300, 2.0);
  EXPECT_NEAR(fit->centre.y, 300, 2.0);
  EXPECT_NEAR(fit->radius, 120, 2.0);
}

TEST(StrokeFitCircle, FewPointsAndStraightRuns) {
  const std::vector<ViewPoint> five = PointsOnCircle(Point2d{0, 0}, 50, 0, 180, 5);
  const std::optional<CircleFit> fit = FitCircleByTriples(five.data(), 5);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->radius, 50, 1.0);
  const std::vector<ViewPoint> straight{{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}};
  EXPECT_FALSE(FitCircleByTriples(straight.data(), 6));
  EXPECT_FALSE(FitCircleByTriples(straight.data(), 2));
}

// A circle drawn a little past its start sweeps more than a full turn.
TEST(StrokeFitCircle, SweepCountsTheWholeTurnOfAnOverlappingStroke) {
  const std::vector<ViewPoint> points = PointsOnCircle(Point2d{300, 300}, 100, 10, 385, 200);
  const std::optional<CircleFit> fit = FitCircleByTriples(points.data(), 200);
  ASSERT_TRUE(fit);
  // The two end angles alone would give 25 degrees; the full turn has to come from following the
  // points between them.
  EXPECT_NEAR(fit->sweep, 385, 2.0);
  // The sign keeps the drawing direction: -120 must not come back as 240.
  const std::vector<ViewPoint> back = PointsOnCircle(Point2d{300, 300}, 100, 10, -120, 60);
  EXPECT_NEAR(FitCircleByTriples(back.data(), 60)->sweep, -120, 2.0);
}

TEST(StrokeFitCircle, ArcFromThreePointsTurnsThroughTheMiddlePoint) {
  struct Case {
    const char* meaning;
    Point2d s, m, e;
    // The middle point decides the way round. From 0 to 270 degrees through 180 the sweep is 270,
    // although -90 joins the same ends.
    double sweep;
  };
  const Case cases[] = {
      {"quarter towards +y", {10, 0}, {7.0710678, 7.0710678}, {0, 10}, 90},
      {"quarter towards -y", {10, 0}, {7.0710678, -7.0710678}, {0, -10}, -90},
      {"three quarters", {10, 0}, {-10, 0}, {0, -10}, 270},
  };
  for (const Case& c : cases) {
    const std::optional<CircleFit> arc = ArcFromThreePoints(c.s, c.m, c.e);
    ASSERT_TRUE(arc) << c.meaning;
    EXPECT_NEAR(arc->sweep, c.sweep, 1e-6) << c.meaning;
    // The remainder accepts a start angle of 0 or 360 alike.
    EXPECT_NEAR(std::remainder(arc->startAngle, 360.0), 0.0, 1e-6) << c.meaning;
  }
  EXPECT_FALSE(ArcFromThreePoints(Point2d{0, 0}, Point2d{1, 0}, Point2d{2, 0}));
}

TEST(StrokeFitCircle, SagittaOfArcsPastHalfACircle) {
  const PixelCircle circle{Point2d{0, 0}, 10};
  // The third point tells which of the two arcs over the chord is meant. Here the chord is a
  // diameter, so the bulge equals the radius.
  EXPECT_NEAR(ArcSagitta(Point2d{10, 0}, Point2d{-10, 0}, Point2d{0, 10}, circle), 10.0, 1e-9);
  // Three quarters: the bulge runs through the centre and beyond.
  const Point2d a{7.0710678, 7.0710678};
  const Point2d b{-7.0710678, 7.0710678};
  EXPECT_NEAR(ArcSagitta(a, b, Point2d{0, 10}, circle), 10.0 - 7.0710678, 1e-6);
  EXPECT_NEAR(ArcSagitta(a, b, Point2d{0, -10}, circle), 10.0 + 7.0710678, 1e-6);
}

TEST(StrokePlaneGeometry, AnglesFeetAndIntersections) {
  EXPECT_DOUBLE_EQ(AngleOfVector(Point2d{0, 0}, Point2d{0, 0}), 0.0);
  // Angles run from 0 up to 360, so straight towards -y is 270 and not -90.
  EXPECT_NEAR(AngleOfVector(Point2d{0, 0}, Point2d{0, -5}), 270.0, 1e-12);
  const Point2d foot = FootOnLine(Point2d{0, 0}, Point2d{10, 0}, Point2d{3, 7});
  EXPECT_DOUBLE_EQ(foot.x, 3.0);
  EXPECT_DOUBLE_EQ(foot.y, 0.0);
  EXPECT_DOUBLE_EQ(FootOnLine(Point2d{2, 2}, Point2d{2, 2}, Point2d{9, 9}).x, 2.0);
  const std::optional<Point2d> meet = IntersectLines(Point2d{0, 0}, Point2d{10, 10}, Point2d{0, 10}, Point2d{10, 0});
  ASSERT_TRUE(meet);
  EXPECT_NEAR(meet->x, 5.0, 1e-12);
  EXPECT_FALSE(IntersectLines(Point2d{0, 0}, Point2d{1, 0}, Point2d{0, 1}, Point2d{5, 1}));
  EXPECT_FALSE(IntersectLines(Point2d{0, 0}, Point2d{0, 0}, Point2d{0, 1}, Point2d{5, 3}));
}

TEST(StrokePlaneGeometry, CirclesMeetWithAPixelOfSlack) {
  const auto crossing = CircleIntersection(Point2d{0, 0}, 5, Point2d{8, 0}, 5);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR((*crossing)[0].x, 4.0, 1e-12);
  // Half the distance is 4, and the root of 25 - 16 gives 3. The absolute value leaves the order
  // of the two points open.
  EXPECT_NEAR(std::abs((*crossing)[0].y), 3.0, 1e-12);
  // The circles miss each other by 0.5 and still count as touching; the gap of 2 further down does
  // not.
  const auto touching = CircleIntersection(Point2d{0, 0}, 5, Point2d{10.5, 0}, 5);
  ASSERT_TRUE(touching);
  EXPECT_NEAR((*touching)[0].y, 0.0, 1e-12);
  EXPECT_FALSE(CircleIntersection(Point2d{0, 0}, 5, Point2d{12, 0}, 5));
  EXPECT_FALSE(CircleIntersection(Point2d{0, 0}, 5, Point2d{0, 0}, 5));
  // The small circle reaches 3 from the origin at most, well inside the radius of 10.
  EXPECT_FALSE(CircleIntersection(Point2d{0, 0}, 10, Point2d{1, 0}, 2));
}

TEST(StrokePlaneGeometry, BisectorRunsIntoTheAngleHoldingTheReference) {
  // The x axis and the y axis meet at the origin; each quadrant's bisector.
  struct Case {
    Point2d reference;
    double degrees;
  };
  // The reference picks the quadrant and need not lie on the bisector: (3, 1) is at about 18
  // degrees and gives 45.
  for (const Case& c : {Case{{3, 1}, 45}, Case{{-3, 1}, 135}, Case{{-1, -3}, -135}, Case{{1, -3}, -45}}) {
    const double angle =
        BisectorDirection(Point2d{-5, 0}, Point2d{5, 0}, Point2d{0, 5}, Point2d{0, -5}, c.reference, Point2d{0, 0});
    EXPECT_NEAR(angle / kDegreesToRadians, c.degrees, 1e-9);
  }
}

TEST(StrokeRightAngles, LinesSnapToTheNearestQuarterTurn) {
  struct Case {
    double degrees;
    double snapped;
  };
  // 44 and 46 lie either side of the halfway angle 45, and 226 lies just past 225.
  for (const Case& c : {Case{44, 0}, Case{46, 90}, Case{-30, 0}, Case{100, 90}, Case{179, 180}, Case{226, 270}}) {
    const Point2d start{100, 100};
    const Point2d end = PointAtDirection(start, c.degrees * kDegreesToRadians, 50);
    const Point2d snapped = SnapEndAbout(start, start, end, SnapGrid{});
    const double angle = AngleOfVector(start, snapped);
    // fmod keeps the sign of its first argument, so 720 is added to keep that positive.
    EXPECT_NEAR(std::fmod(angle - c.snapped + 720.0, 360.0), 0.0, 1e-9) << c.degrees;
  }
}

TEST(StrokeTangency, ThirtyDegreesFromParallelStillCounts) {
  // Both arguments are directions, so the limit itself serves as the second one. The last check
  // compares directions 0.2 radians apart across the full turn.
  const double limit = 30.0 * kDegreesToRadians;
  EXPECT_TRUE(AreNearParallel(0.0, limit));
  EXPECT_TRUE(AreNearParallel(kPi, limit));  // either way round
  EXPECT_FALSE(AreNearParallel(0.0, limit + 1e-6));
  EXPECT_TRUE(AreNearParallel(2.0 * kPi - 0.1, 0.1));
}

}  // namespace

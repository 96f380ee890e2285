// The arc command's constructions against closed forms: where the pointer
// moves the three-point arc, the arc leaving a line tangentially or at a
// right angle and its sense, and arcs of a keyed radius.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "placement/geometry/arc_geometry.h"

namespace {

// Checks pure geometry functions by passing literal points and comparing the resulting arc with
// values that can be worked out by hand. Cases share two helpers, one for centre, radius, sense
// and sweep, the other for the end points, so an arc with the right circle but the wrong ends
// still fails. Refused input is judged by the returned code alone, without looking at the arc. The
// later groups build on the earlier ones: a sense or an end target is tested by itself and then
// through the function that makes the arc.
constexpr double kExact = 1e-9;
constexpr double kPi = std::numbers::pi;

// Sense is 1 for counter-clockwise and 0 for clockwise. The sweep is expected as a positive angle
// in radians either way, so the direction shows only in the sense.
void ExpectArc(const Arc2d& arc, Point2d centre, double radius, int sense, double sweep) {
  EXPECT_NEAR(arc.center.x, centre.x, kExact);
  EXPECT_NEAR(arc.center.y, centre.y, kExact);
  EXPECT_NEAR(arc.majorRadius, radius, kExact);
  EXPECT_EQ(GetDirectionArc2d(&arc), sense);
  EXPECT_NEAR(GetSweepAngleArc2d(&arc), sweep, kExact);
}

// The order matters: an arc covering the same points but running from end to start fails here.
void ExpectEnds(const Arc2d& arc, Point2d start, Point2d end) {
  Point2d from{}, to{};
  GetArc2dEndPoints(&arc, &from, &to);
  EXPECT_NEAR(from.x, start.x, kExact);
  EXPECT_NEAR(from.y, start.y, kExact);
  EXPECT_NEAR(to.x, end.x, kExact);
  EXPECT_NEAR(to.y, end.y, kExact);
}

// Only the position along the chord decides, not the side: (5, 5) projects to 5 of 10 and is
// between, while (10, -5) projects to 10 and is already beyond the end.
TEST(ArcPointerPlace, ProjectionOntoTheChordChoosesThePhase) {
  struct Case {
    Point2d pointer;
    ArcPointerPlace place;
  };
  // A pointer level with an end counts as past it.
  const Case cases[] = {{{5, 5}, kArcThroughBetween}, {{-5, 5}, kArcBeforeStart}, {{15, 5}, kArcBeyondEnd},
                        {{0, 5}, kArcBeforeStart},    {{10, -5}, kArcBeyondEnd},   {{0.001, -3}, kArcThroughBetween}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyArcPointer({0, 0}, {10, 0}, c.pointer), c.place) << c.pointer.x << "," << c.pointer.y;
  }
}

TEST(ArcPointerPlace, EachPlaceGivesItsArc) {
  Arc2d arc;
  ASSERT_EQ(ArcForPointerPlace(kArcThroughBetween, {0, 0}, {10, 0}, {5, 5}, &arc), S_OK);
  // The three points lie on a half circle about the chord's middle; going from (0, 0) over (5, 5)
  // to (10, 0) is clockwise, hence sense 0.
  ExpectArc(arc, {5, 0}, 5, 0, kPi);
  ExpectEnds(arc, {0, 0}, {10, 0});
  // Before the start: the pointer starts the arc, which passes the start.
  ASSERT_EQ(ArcForPointerPlace(kArcBeforeStart, {0, 0}, {10, 0}, {-5, 5}, &arc), S_OK);
  // (5, 10) is sqrt(125) from all three points, and the radii to (-5, 5) and (10, 0) are
  // perpendicular, which gives the quarter turn.
  ExpectArc(arc, {5, 10}, std::sqrt(125.0), 1, kPi / 2);
  ExpectEnds(arc, {-5, 5}, {10, 0});
  ASSERT_EQ(ArcForPointerPlace(kArcBeyondEnd, {0, 0}, {10, 0}, {15, 5}, &arc), S_OK);
  ExpectEnds(arc, {0, 0}, {15, 5});
}

// Either the pointer lies on the chord, so the three points are in line, or it coincides with the
// end or start that the arc should pass through.
TEST(ArcPointerPlace, PointsGivingNoArcAreRefused) {
  Arc2d arc;
  EXPECT_EQ(ArcForPointerPlace(kArcThroughBetween, {0, 0}, {10, 0}, {5, 0}, &arc), E_INVALIDARG);
  EXPECT_EQ(ArcForPointerPlace(kArcBeyondEnd, {0, 0}, {10, 0}, {10, 0}, &arc), E_INVALIDARG);
  EXPECT_EQ(ArcForPointerPlace(kArcBeforeStart, {0, 0}, {10, 0}, {0, 0}, &arc), E_INVALIDARG);
}

// The sense depends on two signs, ahead or behind and left or right. An end level with the start
// counts as not ahead, so (0, 5) gives 0 just as (-5, 5) does.
TEST(TangentArcSense, AheadAndLeftOrNeitherRunsCounterClockwise) {
  struct Case {
    Point2d end;
    int sense;
  };
  // Tangent from (0,0) along +x.
  const Case cases[] = {{{5, 5}, 1}, {{5, -5}, 0}, {{-5, 5}, 0}, {{-5, -5}, 1}, {{0, 5}, 0}, {{0, -5}, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(TangentArcSense({0, 0}, {1, 0}, c.end), c.sense) << c.end.x << "," << c.end.y;
  }
}

TEST(TangentArc, LeavesTheLineAlongOrAcross) {
  Arc2d arc;
  ASSERT_EQ(TangentArc({10, 0}, {11, 0}, 0, {10, 0}, {20, 5}, &arc), S_OK);
  // A tangent arc has its centre on the normal at the start, at chord squared over twice the
  // offset from the line: 125 / (2 * 5) = 12.5.
  ExpectArc(arc, {10, 12.5}, 12.5, 1, 0.9272952180016122);
  ExpectEnds(arc, {10, 0}, {20, 5});
  ASSERT_EQ(TangentArc({10, 0}, {11, 0}, 1, {10, 0}, {12, 10}, &arc), S_OK);
  // With the flag at 1 the arc leaves at a right angle, so the centre lies on the line itself: 104
  // / (2 * 2) = 26 from the start, at x = 36.
  ExpectArc(arc, {36, 0}, 26, 0, 0.39479111969976155);
  ExpectEnds(arc, {10, 0}, {12, 10});
  // Behind the start and to the right: the short way, leaving backwards.
  ASSERT_EQ(TangentArc({10, 0}, {11, 0}, 0, {10, 0}, {0, -10}, &arc), S_OK);
  ExpectArc(arc, {10, -10}, 10, 1, kPi / 2);
  ExpectEnds(arc, {10, 0}, {0, -10});
}

// With no offset from the tangent the radius would be infinite. For the right-angled arc that
// tangent is the vertical through the start, so (10, 7) is refused. An end on the start has its
// own code, E_FAIL.
TEST(TangentArc, EndOnTheTangentOrAtTheStartGivesNoArc) {
  Arc2d arc;
  EXPECT_EQ(TangentArc({10, 0}, {11, 0}, 0, {10, 0}, {20, 0}, &arc), E_INVALIDARG);
  EXPECT_EQ(TangentArc({10, 0}, {11, 0}, 1, {10, 0}, {10, 7}, &arc), E_INVALIDARG);
  EXPECT_EQ(TangentArc({10, 0}, {11, 0}, 0, {10, 0}, {10, 0}, &arc), E_FAIL);
}

TEST(LockedRadiusArc, EndTargetIsPulledToTheDiameter) {
  // The chord is 10 long, exactly the diameter, so the target comes back unchanged and can be
  // compared without a tolerance.
  EXPECT_EQ(LockedRadiusEndTarget({0, 0}, {6, 8}, 5).x, 6);
  // The chord of 50 is shortened to the diameter of 10 along its own direction, a factor of 0.2.
  const Point2d pulled = LockedRadiusEndTarget({0, 0}, {30, 40}, 5);
  EXPECT_NEAR(pulled.x, 6, kExact);
  EXPECT_NEAR(pulled.y, 8, kExact);
  Arc2d arc;
  // An end out of reach is no error: it is pulled to (10, 0), and a chord equal to the diameter
  // leaves only the half circle.
  ASSERT_EQ(LockedRadiusArc({0, 0}, {30, 0}, 5, &arc), kCurveOk);
  ExpectArc(arc, {5, 0}, 5, 1, kPi);
  ExpectEnds(arc, {0, 0}, {10, 0});
}

TEST(LockedRadiusArc, TakesTheShortWayCounterClockwise) {
  Arc2d arc;
  ASSERT_EQ(LockedRadiusArc({0, 0}, {6, 0}, 5, &arc), kCurveOk);
  // Half the chord is 3 and the radius 5, so the centre is 4 off the chord. Of (3, 4) and (3, -4),
  // only the upper gives the short way counter-clockwise.
  ExpectArc(arc, {3, 4}, 5, 1, 2 * std::atan2(3.0, 4.0));
  ExpectEnds(arc, {0, 0}, {6, 0});
}

TEST(LockedRadiusArc, CentreContinuityKeepsTheSideOfThePreviousCentre) {
  Arc2d arc;
  // The previous centre only selects a side; its distance from the chord is not used, as (3, -10)
  // leads to (3, -4).
  ASSERT_EQ(LockedRadiusArcNear({0, 0}, {6, 0}, 5, {3, -10}, &arc), kCurveOk);
  // About the lower centre counter-clockwise: the long way, over the top.
  ExpectArc(arc, {3, -4}, 5, 1, 2 * kPi - 2 * std::atan2(3.0, 4.0));
  ExpectEnds(arc, {0, 0}, {6, 0});
  ASSERT_EQ(LockedRadiusArcNear({0, 0}, {6, 0}, 5, {3, 10}, &arc), kCurveOk);
  ExpectArc(arc, {3, 4}, 5, 1, 2 * std::atan2(3.0, 4.0));
}

// Here the ends stay fixed and the sense may turn, unlike the keyed-radius arcs above, which stay
// counter-clockwise.
TEST(LockedRadiusArc, FromTangentsBulgesTowardsThePointer) {
  Arc2d current;
  ASSERT_EQ(CreateArc2dFromCenter(&current, {5, 0}, {0, 0}, {10, 0}), kCurveOk);  // below the chord
  Arc2d arc;
  int changed = 0;
  // The pointer above the chord, left of the way from end to start run on.
  ASSERT_EQ(LockedRadiusArcTowards(current, 13, {-1, 1}, &arc, &changed), S_OK);
  EXPECT_EQ(changed, 1);
  // Half the chord is 5 and the radius 13, so the centre is 12 from the chord. It lies below
  // because the arc must bulge upwards, which makes the way from start to end clockwise.
  ExpectArc(arc, {5, -12}, 13, 0, 2 * std::atan2(5.0, 12.0));
  ExpectEnds(arc, {0, 0}, {10, 0});
  // The same arc again changes nothing.
  Arc2d again;
  ASSERT_EQ(LockedRadiusArcTowards(arc, 13, {-1, 1}, &again, &changed), S_OK);
  EXPECT_EQ(changed, 0);
  // Two points 10 apart need a radius of at least 5, so 4 is refused; the end is not pulled in
  // here.
  EXPECT_EQ(LockedRadiusArcTowards(current, 4, {-1, 1}, &arc, &changed), E_INVALIDARG);
}

}  // namespace

namespace {

TEST(CentreArc, SenseFollowsWhereThePointerLies) {
  Arc2d arc;
  // A sweep of 0.0 means that none is locked, so the end point sets the angle.
  ASSERT_EQ(CentreArc({0, 0}, {10, 0}, {0, 10}, 0.0, CentreArcSense({0, 0}, {10, 0}, {0, 10}), &arc), S_OK);
  ExpectArc(arc, {0, 0}, 10, 1, kPi / 2);
  ASSERT_EQ(CentreArc({0, 0}, {10, 0}, {0, -10}, 0.0, CentreArcSense({0, 0}, {10, 0}, {0, -10}), &arc), S_OK);
  ExpectArc(arc, {0, 0}, 10, 0, kPi / 2);
  ExpectEnds(arc, {10, 0}, {0, -10});
  // An end off the circle gives the direction only.
  ASSERT_EQ(CentreArc({0, 0}, {10, 0}, {-10, 1}, 0.0, CentreArcSense({0, 0}, {10, 0}, {-10, 1}), &arc), S_OK);
  // The radius stays 10 from the start point although (-10, 1) is slightly farther out; the sweep
  // is pi - atan(0.1).
  ExpectArc(arc, {0, 0}, 10, 1, 3.0419240010986313);
  // The side is judged along the direction from centre to start: x = 3 is on the start's side of
  // the centre, x = -3 is not, whatever the y.
  EXPECT_TRUE(PointerOnStartSide({0, 0}, {10, 0}, {3, -9}));
  EXPECT_FALSE(PointerOnStartSide({0, 0}, {10, 0}, {-3, -9}));
}

TEST(CentreArc, LockedSweepSetsTheEnd) {
  Arc2d arc;
  // The empty end point is ignored once a sweep is locked. At radius 8 and 45 degrees the end is 8
  // * 0.7071 = 5.657 from the centre on each axis.
  ASSERT_EQ(CentreArc({20, 20}, {28, 20}, {}, kPi / 4, 1, &arc), S_OK);
  ExpectArc(arc, {20, 20}, 8, 1, kPi / 4);
  ExpectEnds(arc, {28, 20}, {25.65685424949238, 25.65685424949238});
  ASSERT_EQ(CentreArc({20, 20}, {28, 20}, {}, kPi / 4, 0, &arc), S_OK);
  ExpectEnds(arc, {28, 20}, {25.65685424949238, 14.34314575050762});
}

// A start on the centre leaves no radius, and an end on the centre leaves no direction.
TEST(CentreArc, PointsOnTheCentreGiveNoArc) {
  Arc2d arc;
  EXPECT_EQ(CentreArc({0, 0}, {0, 0}, {0, 10}, 0.0, 1, &arc), E_INVALIDARG);
  EXPECT_EQ(CentreArc({0, 0}, {10, 0}, {0, 0}, 0.0, 1, &arc), E_INVALIDARG);
}

TEST(CentreArc, StartSnapsToTheCentresAxes) {
  struct Case {
    Point2d start;
    Point2d snapped;
  };
  // Within the tolerance of 0.5 one coordinate is replaced by the centre's. When both are close,
  // as in (0.3, 0.2), only x snaps, so the start does not fall onto the centre.
  const Case cases[] = {{{0.3, 10}, {0, 10}}, {{10, -0.4}, {10, 0}}, {{0.3, 0.2}, {0, 0.2}}, {{3, 10}, {3, 10}}};
  for (const Case& c : cases) {
    const Point2d snapped = SnapStartToCentreAxes({0, 0}, c.start, 0.5);
    EXPECT_EQ(snapped.x, c.snapped.x);
    EXPECT_EQ(snapped.y, c.snapped.y);
  }
}

}  // namespace

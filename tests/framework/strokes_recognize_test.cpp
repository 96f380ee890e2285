// Recognition of whole strokes into world curves: lines, circles, arcs,
// rectangles, ellipses, B-splines and chains, and strokes that give nothing.
// Geometry is checked in world millimetres at half a millimetre per pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "tests/framework/stroke_generator.h"
#include "tests/framework/strokes_fixture.h"

namespace {

// Draws strokes from known shapes, runs them through the recognizer and compares the resulting
// curves with the shapes. Most tests take a path in pixels from StrokeGenerator, trace it into
// view points with a fixed seed and pass them to the fixture's Recognize. That returns 1 for
// success however many curves the list holds, so the kinds are compared separately, and before a
// curve is cast to its type, because static_cast checks nothing. Expected positions go through
// World, which also flips y, and pixel tolerances through WorldLength.
constexpr double kPi = 3.14159265358979323846;

// The tolerance holds for x and y separately, so a point may lie up to 1.41 times as far away.
void ExpectNear(Point2d actual, Point2d expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Comparing the whole vector checks the number of curves and their order in one step, which also
// makes the indexing after it valid.
std::vector<int> KindsOf(const RecognizedCurveList& curves) {
  std::vector<int> kinds;
  for (std::size_t i = 0; i < curves.size(); ++i) kinds.push_back(curves[i].kind);
  return kinds;
}

TEST_F(StrokesTest, LinesAtManyAnglesAreOneLineFromEndToEnd) {
  struct Kinds {
    const char* command;
    int wanted;
    int options;
  };
  // The same strokes go through a one-kind command and the free-form one. Neither may snap here:
  // turning 88 degrees to 90 would move the ends by about 7 pixels, past the tolerance of 3.
  const Kinds commands[] = {{"line", kStrokeLine, kPlainOptions}, {"free-form", kFreeFormKinds, kPlainOptions}};
  for (const Kinds& command : commands) {
    for (const double degrees :
         {0.0, 15.0, 30.0, 45.0, 60.0, 75.0, 85.0, 88.0, 89.0, 90.0, 91.0, 93.0, 120.0, 150.0, 178.0}) {
      const std::string what = std::string(command.command) + " at " + std::to_string(degrees);
      const Point2d centre{400, 300};
      // This is half the stroke, so each line is 400 pixels long and stays inside the 800 by 600
      // view even when upright, from y 100 to 500.
      const Point2d along{200 * std::cos(degrees * kPi / 180), 200 * std::sin(degrees * kPi / 180)};
      const Point2d from = centre - Vector2d{along.x, along.y};
      const Point2d to = centre + Vector2d{along.x, along.y};
      // The seed follows from the angle, so a failing angle can be repeated with the same seed.
      StrokeGenerator generator(static_cast<unsigned>(degrees) + 1);
      const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Segment(from, to));
      RecognizedCurveList curves;
      ASSERT_EQ(Recognize(points, command.wanted, command.options, &curves), 1) << what;
      ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeLine}) << what;
      Point2d start{};
      Point2d end{};
      GetLine2dEndPoints(static_cast<const Line2d*>(curves[0].curve), &start, &end);
      // Checking start against from and end against to also fixes the direction: the line must run
      // the way the pen did.
      ExpectNear(start, World(from), WorldLength(3), what + " start");
      ExpectNear(end, World(to), WorldLength(3), what + " end");
    }
  }
}

TEST_F(StrokesTest, RightAngleOptionTurnsASlantedLineLevel) {
  StrokeGenerator generator(2);
  // The drop of 10 over 300 pixels is a slant of about 1.9 degrees.
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Segment({200, 300}, {500, 290}));
  RecognizedCurveList curves;
  ASSERT_EQ(Recognize(points, kStrokeLine, kStrokeRightAngles, &curves), 1);
  ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeLine});
  Point2d start{};
  Point2d end{};
  GetLine2dEndPoints(static_cast<const Line2d*>(curves[0].curve), &start, &end);
  EXPECT_NEAR(start.y, end.y, 1e-9);
  // The difference is signed, so the levelled line must still run to the right, 150 mm long give
  // or take 1.5.
  EXPECT_NEAR(end.x - start.x, WorldLength(300), WorldLength(3));
}

// Within 2 pixels a stroke is one line; a stroke that strays up to 5 pixels
// from its best line goes through the segmentation, even when it bows as
// evenly as a very flat arc.
TEST_F(StrokesTest, ANearlyStraightStrokeIsNeverAnArc) {
  // A chord of 500 pixels bowed by 6: a circle of radius 5211 fits it well.
  const double radius = (250.0 * 250.0 + 36.0) / 12.0;
  // Half the angle over the chord, about 2.75 degrees, so the arc runs from 267.25 to 272.75.
  const double half = std::asin(250.0 / radius) * 180 / kPi;
  for (const unsigned seed : {1u, 2u, 3u}) {
    // The centre lies one radius below y 300, so the bow peaks at 300 and its ends are at 306. A
    // least-squares line through it passes at about 304 and misses the peak by 4 pixels and the
    // ends by 2.
    StrokeGenerator generator(seed, 0.5, 0.5);
    const std::vector<ViewPoint> points =
        generator.Trace(StrokeGenerator::Arc({400, 306 + radius - 6}, radius, 270 - half, 2 * half));
    RecognizedCurveList curves;
    ASSERT_EQ(Recognize(points, kFreeFormKinds, kPlainOptions, &curves), 1) << seed;
    // The stroke may be split into several lines; what matters is that none of the pieces is an
    // arc.
    for (const int kind : KindsOf(curves)) EXPECT_EQ(kind, kStrokeLine) << seed;
  }
}

TEST_F(StrokesTest, FullCirclesWithAndWithoutOverlap) {
  struct Case {
    const char* meaning;
    double startDegrees;
    // The sign gives the drawing direction. 356 degrees at radius 120 leaves a gap of about 8
    // pixels, and 385 at radius 150 overlaps by about 65; both must still close to one circle.
    double sweepDegrees;
    double radius;
  };
  const Case cases[] = {
      {"closed exactly", 30, 360, 150},
      {"a little short", 80, 356, 120},
      {"drawn past the start", 200, 385, 150},
      {"drawn backwards past the start", 10, -390, 100},
  };
  // The braces make the second element an int like the first, since a braced list in a range for
  // needs one element type.
  for (const int wanted : {kFreeFormKinds, int{kStrokeCircle}}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.meaning) + " wanted " + std::to_string(wanted);
      StrokeGenerator generator(17);
      const Point2d centre{400, 300};
      const std::vector<ViewPoint> points =
          generator.Trace(StrokeGenerator::Arc(centre, c.radius, c.startDegrees, c.sweepDegrees));
      RecognizedCurveList curves;
      ASSERT_EQ(Recognize(points, wanted, kPlainOptions, &curves), 1) << what;
      ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeCircle}) << what;
      // A circle comes back as an Ellipse2d, which is why its roundness is checked separately
      // below.
      const auto* circle = static_cast<const Ellipse2d*>(curves[0].curve);
      ExpectNear(GetCenterEllipse2d(circle), World(centre), WorldLength(3), what);
      EXPECT_NEAR(GetRadiusEllipse2d(circle), WorldLength(c.radius), WorldLength(2)) << what;
      EXPECT_TRUE(IsCircle2d(circle)) << what;
    }
  }
}

TEST_F(StrokesTest, OnlyCirclesWantedCompletesAnArcToACircle) {
  StrokeGenerator generator(23);
  // With the free-form kinds, arcs of 60 and 90 degrees stay arcs in the test below; here the
  // wanted kind alone turns 70 degrees into a full circle.
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Arc({400, 300}, 140, 10, 70));
  RecognizedCurveList curves;
  ASSERT_EQ(Recognize(points, kStrokeCircle, kPlainOptions, &curves), 1);
  ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeCircle});
  // The tolerance is 6 pixels rather than the 2 used for full circles, because a short arc pins
  // down its radius less well.
  EXPECT_NEAR(GetRadiusEllipse2d(static_cast<const Ellipse2d*>(curves[0].curve)), WorldLength(140), WorldLength(6));
}

TEST_F(StrokesTest, ArcsFromThirtyToThreeHundredDegrees) {
  struct Case {
    double sweep;
    // The bulge is radius * (1 - cos(sweep / 2)): 30 degrees at radius 500 gives 17 pixels, but at
    // radius 150 it would be about 5, as flat as the bowed stroke above that must stay a line.
    double radius;
    Point2d centre;
  };
  // Flat arcs need a large radius to bulge clearly from their chord.
  const Case cases[] = {{30, 500, {400, 700}},  {60, 300, {400, 450}},  {90, 200, {400, 400}},
                        {135, 180, {400, 350}}, {180, 150, {400, 330}}, {240, 150, {400, 300}},
                        {300, 150, {400, 300}}, {-120, 160, {400, 330}}};
  for (const Case& c : cases) {
    const std::string what = "sweep " + std::to_string(c.sweep);
    // Pixel y grows downwards, so 270 degrees is the top. A sweep of -120 starts at 330 and runs
    // back to 210.
    const double start = 270 - c.sweep / 2;  // centred on the top of the circle
    StrokeGenerator generator(static_cast<unsigned>(std::abs(c.sweep)));
    const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Arc(c.centre, c.radius, start, c.sweep));
    RecognizedCurveList curves;
    ASSERT_EQ(Recognize(points, kFreeFormKinds, kFreeFormOptions, &curves), 1) << what;
    ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeArc}) << what;
    const auto* arc = static_cast<const Arc2d*>(curves[0].curve);
    // The allowance grows with the radius, since a small error in a flat arc moves its centre far:
    // 17 pixels at radius 500 and 6.5 at 150.
    ExpectNear(GetCenterArc2d(arc), World(c.centre), WorldLength(c.radius * 0.03 + 2), what);
    EXPECT_NEAR(arc->majorRadius, WorldLength(c.radius), WorldLength(c.radius * 0.03 + 2)) << what;
    // The arc reports its sweep without the drawing direction, hence the absolute value.
    EXPECT_NEAR(GetSweepAngleArc2d(arc) * 180 / kPi, std::abs(c.sweep), 3.0) << what;
    Point2d first{};
    Point2d last{};
    GetArc2dEndPoints(arc, &first, &last);
    // The tight tolerance requires the arc to begin at the first stroke point itself, not at a
    // nearby point of a fitted circle. The case of -120 checks this for a backward stroke too.
    ExpectNear(first, World(ToPoint2d(points.front())), 1e-9, what + " starts where the stroke starts");
  }
}

// Corners in any order, each within the tolerance of one of the expected.
void ExpectCorners(const Box2d* box, const std::vector<Point2d>& expected, double tolerance, const std::string& what) {
  Point2d corners[4];
  GetOriginRectangle2d(box, corners);
  for (const Point2d& want : expected) {
    double nearest = 1e300;
    // Each expected corner looks for its own nearest one. Expected corners are at least 200 pixels
    // apart and tolerances stay below 16, so two of them cannot be met by the same corner.
    for (const Point2d& corner : corners) nearest = std::min(nearest, GetDistancePoint2d(corner, want));
    EXPECT_LT(nearest, tolerance) << what << " corner " << want.x << "," << want.y;
  }
}

TEST_F(StrokesTest, RectanglesAxisAlignedAndRotated) {
  struct Case {
    const char* meaning;
    double degrees;
    int options;
    double startShare;  // where along the first side the pen starts
    double overlap;     // how far past the start it stops (pixels)
  };
  const Case cases[] = {
      {"level from a corner", 0, kFreeFormOptions, 0.0, 0},
      {"level from mid-side, past the start", 0, kFreeFormOptions, 0.5, 25},
      {"level, snapped sides", 3, kFreeFormOptions, 0.0, 10},
      {"rotated 20 degrees", 20, kPlainOptions, 0.0, 8},
      {"rotated 35 degrees, past the start", 35, kPlainOptions, 0.4, 30},
  };
  for (const Case& c : cases) {
    const double a = c.degrees * kPi / 180;
    const Point2d centre{400, 300};
    // u and v are half sides at right angles to each other, which gives a rectangle of 300 by 200
    // pixels.
    const Vector2d u{150 * std::cos(a), 150 * std::sin(a)};
    const Vector2d v{-100 * std::sin(a), 100 * std::cos(a)};
    const std::vector<Point2d> corners{centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    const Point2d begin = InterpolatePoint2d(corners[0], corners[1], c.startShare);
    // InterpolatePoint2d takes a share of the side, so the overlap in pixels is divided by its
    // length: 25 of 300 added to 0.5 stops at about 0.583.
    const Point2d stop = InterpolatePoint2d(corners[0], corners[1],
                                            c.startShare + c.overlap / GetDistancePoint2d(corners[0], corners[1]));
    StrokeGenerator generator(31);
    const std::vector<ViewPoint> points =
        generator.Trace(StrokeGenerator::Polyline({begin, corners[1], corners[2], corners[3], corners[0], stop}));
    RecognizedCurveList curves;
    ASSERT_EQ(Recognize(points, kFreeFormKinds, c.options, &curves), 1) << c.meaning;
    ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeRectangle}) << c.meaning;
    const auto* box = static_cast<const Box2d*>(curves[0].curve);
    // Snapped sides are level although the stroke was drawn a little turned.
    const bool snapped = (c.options & kStrokeRightAngles) != 0;
    // These are the corners of the unturned rectangle, 150 and 100 pixels either side of (400,
    // 300).
    const std::vector<Point2d> expected =
        snapped ? std::vector<Point2d>{{250, 200}, {550, 200}, {550, 400}, {250, 400}} : corners;
    std::vector<Point2d> world;
    for (const Point2d& corner : expected) world.push_back(World(corner));
    // Snapping turns each side about where the side before it ends, so a
    // turned drawing is levelled about its start corner.
    const double pivotShift = snapped ? 180 * std::sin(a) : 0.0;
    // 180 is about the distance from centre to corner. At 3 degrees the shift is 9.4 pixels, which
    // makes the tolerance 15.4; at 0 degrees it stays 6.
    ExpectCorners(box, world, WorldLength(6 + pivotShift), c.meaning);
    if (snapped) {
      // The box's angle may refer to any of its sides, so a multiple of 90 degrees counts as
      // level.
      EXPECT_NEAR(std::remainder(GetAngleRectangle2d(box), kPi / 2), 0.0, 1e-9) << c.meaning;
    }
  }
}

// The rectangle command takes rectangles alone: two or three drawn sides
// are enough, and any other stroke gives the box of its extent.
TEST_F(StrokesTest, TheRectangleCommandCompletesPartlyDrawnRectangles) {
  struct Case {
    const char* meaning;
    std::vector<Point2d> corners;
    // Where three sides are drawn, the longer of the two opposite ones sets the size: 300 and 150
    // give a height of 300, whichever comes first.
    std::vector<Point2d> expected;
  };
  const Case cases[] = {
      {"two sides", {{200, 150}, {200, 450}, {600, 450}}, {{200, 150}, {600, 150}, {600, 450}, {200, 450}}},
      {"three sides, the first longer",
       {{200, 150}, {200, 450}, {600, 450}, {600, 300}},
       {{200, 150}, {600, 150}, {600, 450}, {200, 450}}},
      {"three sides, the last longer",
       {{200, 300}, {200, 450}, {600, 450}, {600, 150}},
       {{200, 150}, {600, 150}, {600, 450}, {200, 450}}},
      {"a zigzag: its extent",
       {{200, 150}, {300, 450}, {400, 150}, {500, 450}, {600, 150}},
       {{200, 150}, {600, 150}, {600, 450}, {200, 450}}},
  };
  for (const Case& c : cases) {
    StrokeGenerator generator(71);
    const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Polyline(c.corners));
    RecognizedCurveList curves;
    ASSERT_EQ(Recognize(points, kStrokeRectangle, kPlainOptions, &curves), 1) << c.meaning;
    ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeRectangle}) << c.meaning;
    std::vector<Point2d> world;
    for (const Point2d& corner : c.expected) world.push_back(World(corner));
    // The sides' direction comes from a drawn side's ends: a pixel or two
    // across 300 pixels turns the far corners by several.
    ExpectCorners(static_cast<const Box2d*>(curves[0].curve), world, WorldLength(11), c.meaning);
  }
  // A level or upright stroke has no extent across it.
  StrokeGenerator generator(72, 0.0, 0.0);
  RecognizedCurveList curves;
  // The stroke stays at y 300, so its extent is 400 by 0 and there is no box to give.
  EXPECT_EQ(Recognize(generator.Trace(StrokeGenerator::Segment({200, 300}, {600, 300})), kStrokeRectangle,
                      kPlainOptions, &curves),
            0);
}

TEST_F(StrokesTest, AFiftyDegreeCornerIsNoRectangle) {
  StrokeGenerator generator(8);
  // The corner at (600, 400) spans 150 across and 179 up, which is 50 degrees, and the one at
  // (450, 221) is 130.
  const std::vector<ViewPoint> points =
      generator.Trace(StrokeGenerator::Polyline({{200, 400}, {600, 400}, {450, 221}, {200, 221}, {200, 400}}));
  RecognizedCurveList curves;
  // What the stroke becomes instead is left open, so the return value is not checked.
  Recognize(points, kFreeFormKinds, kPlainOptions, &curves);
  for (const int kind : KindsOf(curves)) EXPECT_NE(kind, kStrokeRectangle);
}

TEST_F(StrokesTest, EllipsesFitTheirAxes) {
  struct Case {
    double a, b, degrees;
  };
  for (const Case& c : {Case{200, 100, 0}, Case{150, 90, 30}, Case{100, 180, 0}, Case{220, 120, -50}}) {
    const std::string what = std::to_string(c.a) + " by " + std::to_string(c.b) + " at " + std::to_string(c.degrees);
    StrokeGenerator generator(41);
    const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Ellipse({400, 300}, c.a, c.b, c.degrees));
    RecognizedCurveList curves;
    ASSERT_EQ(Recognize(points, kStrokeEllipse, kPlainOptions, &curves), 1) << what;
    ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeEllipse}) << what;
    const auto* ellipse = static_cast<const Ellipse2d*>(curves[0].curve);
    ExpectNear(GetCenterEllipse2d(ellipse), World({400, 300}), WorldLength(3), what);
    // The ellipse stores its longer radius as the major one whichever way it was drawn, so the
    // case of 100 by 180 has to be sorted first.
    const double major = std::max(c.a, c.b);
    const double minor = std::min(c.a, c.b);
    EXPECT_NEAR(ellipse->majorRadius, WorldLength(major), WorldLength(major * 0.04 + 2)) << what;
    EXPECT_NEAR(ellipse->minorRadius, WorldLength(minor), WorldLength(minor * 0.06 + 3)) << what;
    // The stroke lies on the ellipse.
    double worst = 0.0;
    // Measures each stroke point against its foot on the ellipse. This catches a wrong tilt, which
    // the centre and the two radii cannot show.
    for (const ViewPoint& p : points) {
      double angle = 0.0;
      ASSERT_EQ(ProjectPointOnEllipse2d(ellipse, World(ToPoint2d(p)), &angle), 0);
      Point2d foot{};
      EvaluateEllipse2dAtAngle(ellipse, angle, &foot);
      worst = std::max(worst, GetDistancePoint2d(foot, World(ToPoint2d(p))));
    }
    EXPECT_LT(worst, WorldLength(8)) << what;
  }
}

TEST_F(StrokesTest, SCurvesBecomeSmoothBsplines) {
  for (const int options : {4, 20}) {
    StrokeGenerator generator(51);
    // The first arc goes over the top from (200, 300) to (400, 300), the second through the bottom
    // to (600, 300). Both run straight down where they meet, so the path bends the other way
    // without a corner.
    const std::vector<Point2d> path = StrokeGenerator::Join({
        StrokeGenerator::Arc({300, 300}, 100, 180, 180),
        StrokeGenerator::Arc({500, 300}, 100, 180, -180),
    });
    const std::vector<ViewPoint> points = generator.Trace(path);
    RecognizedCurveList curves;
    ASSERT_EQ(Recognize(points, kStrokeBspline, options, &curves), 1) << options;
    ASSERT_EQ(KindsOf(curves), std::vector<int>{kStrokeBspline}) << options;
    const auto* spline = static_cast<const BspCurve2d*>(curves[0].curve);
    EXPECT_TRUE(IsValidBspCurve2d(spline));
    EXPECT_LT(spline->poleCount, static_cast<int>(points.size()) / 4) << "smoothed, not every point kept";
    // The cast is needed because TypedCurve2d takes a pointer to a non-const curve, while the
    // list's curve is read as const here.
    const TypedCurve2d typed{const_cast<BspCurve2d*>(spline), kCurveKindBspline};
    for (std::size_t i = 0; i < path.size(); i += 40) {
      double distance = 0.0;
      // The distance is taken from the ideal path rather than the traced points, so the spline is
      // held to the intended shape and not to the noise.
      ASSERT_EQ(GetDistanceToTypedCurve2d(&typed, World(path[i]), &distance), 0);
      EXPECT_LT(distance, WorldLength(4)) << options << " sample " << i;
    }
  }
}

TEST_F(StrokesTest, AnLAndAUAreChainsWithRightAnglesAndTangentJoins) {
  StrokeGenerator generator(61);
  // Both sides lean by 4 pixels, about 0.7 degrees, so the exact right angle checked below has to
  // come from snapping.
  const std::vector<ViewPoint> l = generator.Trace(StrokeGenerator::Polyline({{200, 100}, {204, 450}, {550, 446}}));
  RecognizedCurveList lCurves;
  ASSERT_EQ(Recognize(l, kFreeFormKinds, kFreeFormOptions, &lCurves), 1);
  ASSERT_EQ(KindsOf(lCurves), (std::vector<int>{kStrokeLine, kStrokeLine}));
  const auto* down = static_cast<const Line2d*>(lCurves[0].curve);
  const auto* across = static_cast<const Line2d*>(lCurves[1].curve);
  EXPECT_NEAR(
      DotVector2d(Vector2d{down->direction.x, down->direction.y}, Vector2d{across->direction.x, across->direction.y}),
      0.0, 1e-9);
  Point2d corner{};
  Point2d acrossStart{};
  // Passing nullptr leaves out the end that is not needed.
  GetLine2dEndPoints(down, nullptr, &corner);
  GetLine2dEndPoints(across, &acrossStart, nullptr);
  ExpectNear(corner, acrossStart, 1e-9, "L joined");
  // The levelled sides should lie midway through the drawn ones: x between 200 and 204, y between
  // 450 and 446.
  ExpectNear(corner, World({202, 448}), WorldLength(4), "L corner");

  // The arc turns from 180 back to 0 degrees through the bottom at y 450, and it meets both sides
  // in their own direction.
  const std::vector<ViewPoint> u = generator.Trace(StrokeGenerator::Join({
      StrokeGenerator::Segment({250, 100}, {250, 350}),
      StrokeGenerator::Arc({350, 350}, 100, 180, -180),
      StrokeGenerator::Segment({450, 350}, {450, 100}),
  }));
  RecognizedCurveList uCurves;
  ASSERT_EQ(Recognize(u, kFreeFormKinds, kFreeFormOptions, &uCurves), 1);
  ASSERT_EQ(KindsOf(uCurves), (std::vector<int>{kStrokeLine, kStrokeArc, kStrokeLine}));
  const auto* bottom = static_cast<const Arc2d*>(uCurves[1].curve);
  ExpectNear(GetCenterArc2d(bottom), World({350, 350}), WorldLength(5), "U centre");
  EXPECT_NEAR(bottom->majorRadius, WorldLength(100), WorldLength(5));
  for (const int side : {0, 2}) {
    const auto* line = static_cast<const Line2d*>(uCurves[side].curve);
    Point2d joint{};
    // The arc's first end belongs to the line before it and its last end to the line after it.
    GetArc2dEndPoints(bottom, side == 0 ? &joint : nullptr, side == 0 ? nullptr : &joint);
    // Tangent: the line runs across the arc's radius at the joint.
    const UnitVector2d radial = CreateUnitVector2d(joint - GetCenterArc2d(bottom));
    // For unit vectors this product is the sine of the angle away from tangency, so 0.03 allows
    // about 1.7 degrees.
    EXPECT_LT(std::abs(line->direction.x * radial.x + line->direction.y * radial.y), 0.03) << side;
  }
}

TEST_F(StrokesTest, DegenerateStrokesGiveNoCurve) {
  struct Case {
    const char* meaning;
    std::vector<ViewPoint> points;
  };
  std::vector<ViewPoint> leaving;
  // x passes the view's width of 800 from i = 34 on, so the stroke starts inside and is long and
  // straight; leaving the view is what rules it out.
  for (int i = 0; i < 60; ++i) leaving.push_back(ViewPoint{700 + i * 3, 300 + i});  // runs off the right edge
  std::vector<ViewPoint> above;
  // y falls below 0 from i = 11 on.
  for (int i = 0; i < 60; ++i) above.push_back(ViewPoint{300 + i * 3, 10 - i});  // runs off the top
  const Case cases[] = {
      {"one point", {{100, 100}}},
      {"two identical points", {{100, 100}, {100, 100}}},
      {"all points equal", std::vector<ViewPoint>(40, ViewPoint{250, 250})},
      {"leaving the window sideways", leaving},
      {"leaving the window upwards", above},
  };
  for (const int wanted : {int{kStrokeLine}, int{kStrokeArc}, int{kStrokeRectangle}, int{kStrokeCircle},
                           int{kStrokeEllipse}, int{kStrokeBspline}, kFreeFormKinds}) {
    for (const Case& c : cases) {
      RecognizedCurveList curves;
      // A bad stroke must be refused whatever kind is wanted, and the fresh list for each case
      // shows that a refusal adds no curve.
      EXPECT_EQ(Recognize(c.points, wanted, kFreeFormOptions, &curves), 0) << c.meaning << " wanted " << wanted;
      EXPECT_TRUE(curves.empty()) << c.meaning << " wanted " << wanted;
    }
  }
}

TEST_F(StrokesTest, NullArgumentsGiveNothing) {
  // The points form a plain diagonal, so in each call the one null argument is the reason for the
  // 0.
  const std::vector<ViewPoint> points{{100, 100}, {200, 200}, {300, 300}};
  RecognizedCurveList curves;
  EXPECT_EQ(RecognizeStroke(nullptr, 3, kStrokeLine, 1, &curves, Graphics()), 0);
  EXPECT_EQ(RecognizeStroke(points.data(), 3, kStrokeLine, 1, nullptr, Graphics()), 0);
  EXPECT_EQ(RecognizeStroke(points.data(), 3, kStrokeLine, 1, &curves, nullptr), 0);
  // The same list went into the first and the third call, and neither may leave a curve in it.
  EXPECT_TRUE(curves.empty());
}

}  // namespace

// The fillets a keyed radius allows between two curves as they are, how a
// fillet arc touches a leg's circle, meetings into the caller's array and
// the free radius whose arc runs through the pick.
#include <gtest/gtest.h>

#include <cmath>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_fillet.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

namespace {

Line2d LineOf(Point2d start, Point2d end) {
  Line2d line{};
  CreateLine2dFromPoints(&line, start, end);
  return line;
}

Arc2d ArcAbout(Point2d center, double radius, double start, double sweep) {
  return Arc2d{center, {1.0, 0.0}, radius, radius, start, sweep, 1};
}

// The corner of the legs (-1, 0)-(10, 0) and (0, -1)-(0, 10).
class LegCorner : public ::testing::Test {
 protected:
  Line2d across_ = LineOf({-1, 0}, {10, 0});
  Line2d up_ = LineOf({0, -1}, {0, 10});
  TypedCurve2d a_{&across_, kCurveKindLine};
  TypedCurve2d b_{&up_, kCurveKindLine};
};

TEST_F(LegCorner, FilletsWhoseTangentPointsLieOnBothLegs) {
  struct Case {
    const char* meaning;
    double radius;
    std::size_t count;
  } cases[] = {
      {"the corner's own quadrant only: the others touch beyond the short ends", 2.0, 1},
      {"every quadrant while the short ends reach", 0.5, 4},
      {"no tangent point on the legs", 20.0, 0},
  };
  for (const Case& each : cases) {
    std::vector<Point2d> centers;
    ASSERT_EQ(IntersectCurvePair2d(&a_, &b_, each.radius, &centers), kCurveOk) << each.meaning;
    EXPECT_EQ(centers.size(), each.count) << each.meaning;
  }
  std::vector<Point2d> centers;
  ASSERT_EQ(IntersectCurvePair2d(&a_, &b_, 2.0, &centers), kCurveOk);
  ASSERT_EQ(centers.size(), 1u);
  EXPECT_NEAR(centers[0].x, 2.0, 1e-9);
  EXPECT_NEAR(centers[0].y, 2.0, 1e-9);
  EXPECT_EQ(IntersectCurvePair2d(&a_, &b_, 0.0, &centers), kCurveDegenerate);
  Line2d parallel = LineOf({0, 3}, {10, 3});
  const TypedCurve2d c{&parallel, kCurveKindLine};
  EXPECT_EQ(IntersectCurvePair2d(&a_, &c, 1.0, &centers), kCurveParallel);
}

TEST_F(LegCorner, FreeRadiusPutsTheArcThroughThePick) {
  // Circles (r, r) through (2, 1): r = 1 or 5; only the second one's arc
  // between the tangent points passes there.
  Arc2d fillet{};
  ASSERT_EQ(SolveCurvePair2dWithValues(&a_, &b_, {2, 1}, 0, {0, 0}, {0, 0}, &fillet), kCurveOk);
  EXPECT_NEAR(fillet.center.x, 5.0, 1e-7);
  EXPECT_NEAR(fillet.center.y, 5.0, 1e-7);
  EXPECT_NEAR(fillet.majorRadius, 5.0, 1e-7);
}

TEST(Curves2dFilletPairs, ALineAndACircleFromOutsideOnly) {
  // Offsets y = 1 of the line meet the circle grown to 2 twice; the circle
  // shrunk by 1 is its centre and makes no fillet.
  Line2d line = LineOf({-10, 0}, {10, 0});
  Ellipse2d circle{{0, 2}, {1, 0}, 1, 1, 1};
  const TypedCurve2d a{&line, kCurveKindLine};
  const TypedCurve2d b{&circle, kCurveKindEllipse};
  std::vector<Point2d> centers;
  ASSERT_EQ(IntersectCurvePair2d(&a, &b, 1.0, &centers), kCurveOk);
  ASSERT_EQ(centers.size(), 2u);
  for (const Point2d& center : centers) {
    EXPECT_NEAR(std::fabs(center.x), std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(center.y, 1.0, 1e-9);
  }
}

TEST(Curves2dFilletPairs, HowAFilletTouchesALegCircle) {
  const Arc2d leg = ArcAbout({0, 0}, 5, 0, 3);
  struct Case {
    const char* meaning;
    Arc2d fillet;
    int code;
    Point2d tangent;
  } cases[] = {
      {"outside", ArcAbout({7, 0}, 2, 1, 1), 1, {5, 0}},
      {"inside", ArcAbout({3, 0}, 2, 1, 2), 3, {5, 0}},
      {"around the leg", ArcAbout({1, 0}, 6, 2, 2), 2, {-5, 0}},
      {"apart", ArcAbout({20, 0}, 2, 0, 1), 0, {0, 0}},
  };
  for (const Case& each : cases) {
    Point2d middle{};
    EvaluateArc2d(&each.fillet, 0.5, &middle);
    int code = -1;
    Point2d tangent{0, 0};
    ASSERT_EQ(ClassifyArc2dSide(&each.fillet, &leg, middle, &code, &tangent), kCurveOk) << each.meaning;
    EXPECT_EQ(code, each.code) << each.meaning;
    if (each.code == 0) continue;
    EXPECT_NEAR(tangent.x, each.tangent.x, 1e-9) << each.meaning;
    EXPECT_NEAR(tangent.y, each.tangent.y, 1e-9) << each.meaning;
  }
}

TEST(Curves2dFilletPairs, MeetingsIntoTheCallersArray) {
  // A short line and a circle it would touch at (5, 0) if it ran on.
  Line2d line = LineOf({0, 0}, {1, 0});
  Arc2d circle = ArcAbout({5, 1}, 1, 0, 6.283185307179586);
  const TypedCurve2d a{&line, kCurveKindLine};
  const TypedCurve2d b{&circle, kCurveKindArc};
  CurveIntersection2d hits[2]{};
  int count = -1;
  int overlap = 0;
  ASSERT_EQ(IntersectTypedCurves2dInto(&a, &b, 0, 2, &count, hits, &overlap), kCurveOk);
  ASSERT_EQ(count, 1);
  EXPECT_NEAR(hits[0].paramA, 5.0, 1e-6);
  ASSERT_EQ(IntersectTypedCurves2dInto(&a, &b, 1, 2, &count, hits, &overlap), kCurveOk);
  EXPECT_EQ(count, 0);
  // Through the circle twice, with room for one.
  Line2d across = LineOf({0, 1}, {1, 1});
  const TypedCurve2d c{&across, kCurveKindLine};
  EXPECT_EQ(IntersectTypedCurves2dInto(&c, &b, 0, 1, &count, hits, &overlap), kCurveOutOfRange);
  EXPECT_EQ(IntersectTypedCurves2dInto(&c, &b, 2, 2, &count, hits, &overlap), kCurveInvalidArgument);
}

}  // namespace

// Fillets between curves and the circle constructions from two points and a
// radius, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_fillet.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectPoint(Point2d actual, Point2d expected, double tolerance = 1e-7) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The x axis and the y axis as short lines, crossing at (shift, shift).
class Corner : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateLine2dFromPoints(&xAxis_, {kShift - 3, kShift}, {kShift + 3, kShift});
    CreateLine2dFromPoints(&yAxis_, {kShift, kShift - 3}, {kShift, kShift + 3});
  }
  Point2d At(double x, double y) const { return {kShift + x, kShift + y}; }

  static constexpr double kShift = 1e5;
  Line2d xAxis_{}, yAxis_{};
  TypedCurve2d a_{&xAxis_, kCurveKindLine}, b_{&yAxis_, kCurveKindLine};
};

TEST_F(Corner, FilletOfAGivenRadiusInThePickedQuadrant) {
  struct Case {
    Point2d pick;
    Point2d center;
  } cases[] = {{{1, 1}, {0.5, 0.5}}, {{-2, 1}, {-0.5, 0.5}}, {{-1, -0.2}, {-0.5, -0.5}}, {{0.1, -3}, {0.5, -0.5}}};
  for (const Case& c : cases) {
    Arc2d fillet{};
    ASSERT_EQ(SolveCurvePair2d(&a_, &b_, 0.5, At(c.pick.x, c.pick.y), 1, &fillet), kCurveOk);
    ExpectPoint(GetCenterArc2d(&fillet), At(c.center.x, c.center.y));
    EXPECT_NEAR(GetSweepAngleArc2d(&fillet), kPi / 2, 1e-9);
    Point2d start{}, end{};
    GetArc2dEndPoints(&fillet, &start, &end);
    ExpectPoint(start, At(c.center.x, 0));  // on the first curve
    ExpectPoint(end, At(0, c.center.y));
  }
}

TEST_F(Corner, FoundRadiusAndFixedTangentPoint) {
  Arc2d fillet{};
  // Circles (r, r) through (1, 0.6) have r^2 - 3.2 r + 1.36 = 0; only the
  // larger one's arc, between its tangent points, runs through the pick.
  const double r = (3.2 + std::sqrt(3.2 * 3.2 - 4 * 1.36)) / 2;
  ASSERT_EQ(SolveCurvePair2dWithValues(&a_, &b_, At(1, 0.6), 0, {0, 0}, {0, 0}, &fillet), kCurveOk);
  ExpectPoint(GetCenterArc2d(&fillet), At(r, r), 1e-6);
  const TypedCurve2d solved{&fillet, kCurveKindArc};
  double radius = 0;
  ASSERT_EQ(ConvertTypedCurve2dForElement(&solved, &radius), kCurveOk);
  EXPECT_NEAR(radius, r, 1e-6);
  // Touching the x axis at (2, 0): the centre is (2, 2).
  ASSERT_EQ(SolveCurvePair2dWithValues(&a_, &b_, At(1, 1), 1, At(2, 0), {0, 0}, &fillet), kCurveOk);
  ExpectPoint(GetCenterArc2d(&fillet), At(2, 2), 1e-6);
  EXPECT_EQ(SolveCurvePair2dWithValues(&a_, &b_, At(1, 1), 7, {0, 0}, {0, 0}, &fillet), kCurveInvalidArgument);
}

TEST_F(Corner, RefusedPairs) {
  Line2d parallel{};
  CreateLine2dFromPoints(&parallel, At(-3, 2), At(3, 2));
  const TypedCurve2d c{&parallel, kCurveKindLine};
  Arc2d fillet{};
  EXPECT_EQ(SolveCurvePair2d(&a_, &c, 1.0, At(0, 1), 1, &fillet), kCurveParallel);
  EXPECT_EQ(SolveCurvePair2d(&a_, &b_, 0.0, At(1, 1), 1, &fillet), kCurveDegenerate);
  Point2d point{};
  const TypedCurve2d notACurve{&point, kCurveKindPoint};
  TypedCurve2d copyA{}, copyB{};
  EXPECT_EQ(PrepareCurvePair2d(&a_, &notACurve, &copyA, &copyB), kCurveUnsupportedKind);
  ASSERT_EQ(PrepareCurvePair2d(&a_, &b_, &copyA, &copyB), kCurveOk);
  EXPECT_NE(copyA.curve, a_.curve);
  FreeTypedCurve2dPointer(&copyA);
  FreeTypedCurve2dPointer(&copyB);
}

TEST(Curves2dFillet, LineAndCircleFromOutside) {
  Line2d ground{};
  CreateLine2dFromPoints(&ground, {-5, 0}, {5, 0});
  Ellipse2d circle{};
  CreateEllipse2d(&circle, {3, 2}, 2, 2, 0);
  const TypedCurve2d a{&ground, kCurveKindLine}, b{&circle, kCurveKindEllipse};
  Arc2d fillet{};
  // Radius 1 above the line and outside the circle: centre (3 - sqrt 3, 1).
  ASSERT_EQ(SolveCurvePair2d(&a, &b, 1.0, {1.3, 0.9}, 1, &fillet), kCurveOk);
  ExpectPoint(GetCenterArc2d(&fillet), {3 - std::sqrt(3.0), 1});
  Point2d end{};
  GetArc2dEndPoints(&fillet, nullptr, &end);
  EXPECT_NEAR(GetDistancePoint2d(end, {3, 2}), 1.0, 1e-7);  // touches the circle
}

// Inside a circle of radius 10 crossed by a line through its centre, a
// fillet of radius 2 above the line has its centre 8 from the circle's:
// (sqrt 60, 2). The circle as a whole circle and as arcs of either sense.
TEST(Curves2dFillet, LineAndCircleFromInsideWhicheverWayTheCircleRuns) {
  Line2d diameter{};
  CreateLine2dFromPoints(&diameter, {-10, 0}, {10, 0});
  Ellipse2d whole{};
  CreateEllipse2d(&whole, {0, 0}, 20, 20, 0);
  Arc2d counterClockwise{{0, 0}, UnitVector2d{1, 0}, 10, 10, 0, kPi / 2, 1};
  Arc2d clockwise{{0, 0}, UnitVector2d{1, 0}, 10, 10, kPi / 2, kPi / 2, 0};
  const TypedCurve2d circles[] = {
      {&whole, kCurveKindEllipse}, {&counterClockwise, kCurveKindArc}, {&clockwise, kCurveKindArc}};
  const Point2d center{std::sqrt(60.0), 2};
  for (const TypedCurve2d& circle : circles) {
    SCOPED_TRACE(circle.kind);
    const TypedCurve2d line{&diameter, kCurveKindLine};
    Arc2d fillet{};
    ASSERT_EQ(SolveCurvePair2d(&line, &circle, 2.0, {8, 1}, 1, &fillet), kCurveOk);
    ExpectPoint(GetCenterArc2d(&fillet), center);
    EXPECT_NEAR(fillet.majorRadius, 2.0, 1e-9);
    Point2d start{};
    Point2d end{};
    GetArc2dEndPoints(&fillet, &start, &end);
    ExpectPoint(start, {center.x, 0});
    ExpectPoint(end, {1.25 * center.x, 1.25 * center.y});
  }
}

// Two circles of radius 5 whose centres are 6 apart; a fillet of radius 1
// inside both lies where its centre is 4 from each: (3, +-sqrt 7).
TEST(Curves2dFillet, TwoCirclesFromInsideBothTakeTheCrossingNearestThePick) {
  Ellipse2d left{};
  Ellipse2d right{};
  CreateEllipse2d(&left, {0, 0}, 10, 10, 0);
  CreateEllipse2d(&right, {6, 0}, 10, 10, 0);
  const TypedCurve2d a{&left, kCurveKindEllipse}, b{&right, kCurveKindEllipse};
  Arc2d fillet{};
  ASSERT_EQ(SolveCurvePair2d(&a, &b, 1.0, {3, -2}, 1, &fillet), kCurveOk);
  ExpectPoint(GetCenterArc2d(&fillet), {3, -std::sqrt(7.0)});
}

TEST(Curves2dCircleCenters, TwoPointsAndARadius) {
  Point2d centers[2];
  int chosen = -1;
  ASSERT_EQ(ComputeCircleCenters2d({0, 0}, {2, 0}, std::sqrt(2.0), {1, -5}, centers, &chosen), kCurveOk);
  ExpectPoint(centers[0], {1, 1});
  ExpectPoint(centers[1], {1, -1});
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(ComputeCircleCenters2d({0, 0}, {3, 0}, 1.0, {0, 0}, centers, &chosen), kCurveNoSolution);
  EXPECT_EQ(ComputeCircleCenters2d({0, 0}, {0, 0}, 1.0, {0, 0}, centers, &chosen), kCurveInvalidArgument);

  Arc2d arc{};
  ASSERT_EQ(CreateArc2dFromTangents(&arc, {-1, 0}, {1, 0}, std::sqrt(2.0), {0, 3}), kCurveOk);
  Point2d mid{};
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {0, std::sqrt(2.0) - 1});
  EXPECT_EQ(GetDirectionArc2d(&arc), 0);
  ASSERT_EQ(CreateArc2dFromTangents(&arc, {-1, 0}, {1, 0}, std::sqrt(2.0), {0, -3}), kCurveOk);
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {0, 1 - std::sqrt(2.0)});
  EXPECT_EQ(CreateArc2dFromTangents(&arc, {-1, 0}, {1, 0}, 0.5, {0, 3}), kCurveInvalidArgument);

  ASSERT_EQ(CreateArc2dFromStartTangent(&arc, {0, 0}, 2.0, {2, 0}, {4, 0}), kCurveOk);
  EXPECT_NEAR(GetSweepAngleArc2d(&arc), kPi / 3, 1e-12);
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {1, std::sqrt(3.0) - 2});
}

}  // namespace

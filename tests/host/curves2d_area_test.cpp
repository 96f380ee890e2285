// Enclosed areas against their closed forms and the inside/outside test of
// points against closed curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_area.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

namespace {

// Areas and point tests are compared with answers known in closed form or, for the spline, with a
// fine polygon. Each curve is built in a local struct and wrapped in a TypedCurve2d, a pointer
// with a kind tag, so the struct must outlive the wrapper and later changes to it show through. An
// area is asked of one closed curve or of a chain whose members join end to end. Classification
// answers 1 for inside, 0 for outside and 2 for on the curve.
constexpr double kPi = std::numbers::pi;

TEST(Curves2dArea, ClosedCurvesOnTheirOwn) {
  Ellipse2d circle{}, ellipse{};
  // The sizes are full axes, not radii: 6 by 6 is radius 3 and area 9 pi, and 10 by 4 gives 5 * 2
  // * pi. The distant centre shows whether large coordinates cost precision.
  CreateEllipse2d(&circle, {1e6, 1e6}, 6, 6, 0);
  CreateEllipse2d(&ellipse, {-3, 2}, 10, 4, 0.7);
  Box2d box{};
  CreateRectangle2d(&box, {1e7, 5}, 3, -2, 0.4);
  Arc2d full{};
  // Equal start and end points mean a full turn, not an empty arc: radius 2, area 4 pi.
  CreateArc2dFromCenter(&full, {2, 2}, {4, 2}, {4, 2});
  struct Case {
    const char* name;
    TypedCurve2d curve;
    double area;
  } cases[] = {
      {"circle far away", {&circle, kCurveKindEllipse}, 9 * kPi},
      {"ellipse", {&ellipse, kCurveKindEllipse}, 10 * kPi},
      {"box with negative height", {&box, kCurveKindBox}, 6},
      {"full arc", {&full, kCurveKindArc}, 4 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double area = 0;
    ASSERT_EQ(ComputeEnclosedArea2d(1, &c.curve, 1e-7, &area), kCurveOk);
    EXPECT_NEAR(area, c.area, 1e-7);
  }
}

TEST(Curves2dArea, ChainsOfCurves) {
  // Half a disc: the upper arc from (r, 0) to (-r, 0), then the diameter back.
  Arc2d upper{};
  CreateArc2dFromCenter(&upper, {5, 5}, {7, 5}, {3, 5});
  Line2d diameter{};
  CreateLine2dFromPoints(&diameter, {3, 5}, {7, 5});
  TypedCurve2d half[2] = {{&upper, kCurveKindArc}, {&diameter, kCurveKindLine}};
  double area = 0;
  ASSERT_EQ(ComputeSignedArea2d(2, half, 1e-7, &area), kCurveOk);
  EXPECT_NEAR(area, 2 * kPi, 1e-12);  // counter-clockwise: positive
  // The same chain the other way round.
  ReverseArc2d(&upper);
  CreateLine2dFromPoints(&diameter, {7, 5}, {3, 5});
  // The reversed arc starts at (3, 5), where the diameter now ends, so the chain is still joined
  // but runs clockwise.
  TypedCurve2d reversed[2] = {{&diameter, kCurveKindLine}, {&upper, kCurveKindArc}};
  ASSERT_EQ(ComputeSignedArea2d(2, reversed, 1e-7, &area), kCurveOk);
  EXPECT_NEAR(area, -2 * kPi, 1e-12);
  ASSERT_EQ(ComputeEnclosedArea2d(2, reversed, 1e-7, &area), kCurveOk);
  EXPECT_NEAR(area, 2 * kPi, 1e-12);
  // A chain with a gap has no area.
  CreateLine2dFromPoints(&diameter, {7, 5}, {3.1, 5});
  // The array holds a pointer to the diameter, so rebuilding the line changes the chain in place.
  // Its end now misses the arc's start by 0.1, far more than the tolerance of 1e-7.
  EXPECT_EQ(ComputeEnclosedArea2d(2, reversed, 1e-7, &area), kCurveNoSolution);
}

TEST(Curves2dArea, ClosedSplineAgainstAFinePolygon) {
  // The last point repeats the first, which closes the interpolated curve.
  const Point2d points[6] = {{0, 0}, {4, -1}, {6, 2}, {3, 5}, {-1, 3}, {0, 0}};
  BspCurve2d curve{};
  ASSERT_EQ(CreateBspCurve2dFromPoints(&curve, points, 6, 4), kCurveOk);
  const TypedCurve2d typed{&curve, kCurveKindBspline};
  double area = 0;
  ASSERT_EQ(ComputeEnclosedArea2d(1, &typed, 1e-7, &area), kCurveOk);
  double polygon = 0;
  const int steps = 200000;
  Point2d previous = points[0];
  for (int i = 1; i <= steps; ++i) {
    Point2d p{};
    EvaluateBspCurve2d(&curve, static_cast<double>(i) / steps, &p);
    // Each step adds the signed area of the triangle formed by the origin and two neighbouring
    // points. The sign of the sum depends on the direction of travel, hence the absolute value in
    // the comparison.
    polygon += 0.5 * (previous.x * p.y - p.x * previous.y);
    previous = p;
  }
  EXPECT_NEAR(area, std::fabs(polygon), 1e-6);
  FreeBspCurve2dData(&curve);
}

TEST(Curves2dClassify, InsideOutsideAndOn) {
  Ellipse2d circle{};
  CreateEllipse2d(&circle, {0, 0}, 4, 4, 0);
  Box2d box{};
  // The given point is a corner, and the box turns about it by 45 degrees. In the box's own axes
  // (0.5, 1.5) is about (1.41, 0.71), inside 4 by 2, while (1.5, 0.5) is about (1.41, -0.71),
  // outside.
  CreateRectangle2d(&box, {0, 0}, 4, 2, kPi / 4);
  Arc2d upper{};
  CreateArc2dFromCenter(&upper, {0, 0}, {2, 0}, {-2, 0});
  Line2d diameter{};
  CreateLine2dFromPoints(&diameter, {-2, 0}, {2, 0});
  ComplexString2d half{};
  ASSERT_EQ(AllocComplexString2dData(&half, 2), kCurveOk);
  half.members[0] = {&upper, kCurveKindArc};
  half.members[1] = {&diameter, kCurveKindLine};
  struct Case {
    const char* name;
    TypedCurve2d curve;
    Point2d point;
    int result;
  } cases[] = {
      {"circle centre", {&circle, kCurveKindEllipse}, {0, 0}, 1},
      {"just inside the circle", {&circle, kCurveKindEllipse}, {0, 1.9999}, 1},
      {"just outside the circle", {&circle, kCurveKindEllipse}, {0, 2.0001}, 0},
      {"on the circle", {&circle, kCurveKindEllipse}, {0, 2.0000001}, 2},
      {"inside the turned box", {&box, kCurveKindBox}, {0.5, 1.5}, 1},
      {"outside the turned box", {&box, kCurveKindBox}, {1.5, 0.5}, 0},
      {"beyond a corner of the box", {&box, kCurveKindBox}, {-0.1, -0.2}, 0},
      {"inside by a corner of the box", {&box, kCurveKindBox}, {0, 0.1}, 1},
      {"beyond the corner of the half disc", {&half, kCurveKindComplexString}, {2.1, -0.05}, 0},
      {"inside the half disc", {&half, kCurveKindComplexString}, {0.3, 0.01}, 1},
      {"below the half disc", {&half, kCurveKindComplexString}, {0.3, -0.01}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    // With a tolerance of 1e-6, a point 1e-7 off the circle counts as on it, while one 1e-4 off is
    // plainly inside or outside.
    ASSERT_EQ(ClassifyPointInTypedCurve2d(c.point, 1e-6, &c.curve, &result), kCurveOk);
    EXPECT_EQ(result, c.result);
  }
  // A single line encloses nothing, so the call refuses it and gives no answer of "outside".
  const TypedCurve2d open{&diameter, kCurveKindLine};
  int result = -1;
  EXPECT_EQ(ClassifyPointInTypedCurve2d({0, 0}, 1e-6, &open, &result), kCurveInvalidArgument);
  // Only the member array was allocated; the arc and the line it points to are locals.
  FreeGeom2dMemory(half.members);
}

}  // namespace

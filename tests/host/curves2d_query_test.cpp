// Nearest points and intersections against independent expectations: a
// point evaluated then projected gives its parameter back, nearest points
// agree with brute-force search, and intersections agree with hand-solved
// cases, including tangency, parallel and coincident curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"

namespace {

// Checks projection and intersection of plane curves through the typed handles that pair a record
// with its kind. The Shapes fixture supplies one set of records for the tests that loop over curve
// kinds, while the other tests build small records whose answers can be worked out by hand.
// Intersection tables go through ExpectHits, which compares points without regard to order. The
// last test intersects the fixture's curves pairwise in both orders and checks that the reported
// parameters lead back to the reported points.
constexpr double kPi = std::numbers::pi;

// Owns a few records of each kind for the table-driven cases.
class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateLine2dFromPoints(&line_, {-3, -1}, {2, 0});  // ends where the arc starts
    // The lengths are full axes, so 6 and 2 give half axes of 3 and 1, and the circle below has
    // radius 2. The turn is in radians.
    CreateEllipse2d(&ellipse_, {1, 0.5}, 6, 2, 0.4);
    CreateEllipse2d(&circle_, {0, 0}, 4, 4, 0);
    // These three points lie on the circle of radius 2 about the origin, which is circle_, so the
    // pairwise test also meets two curves that coincide along a stretch.
    CreateArc2dThroughPoints(&arc_, {2, 0}, {-2, 0}, {0, 2});
    ellipticArc_ = {{0, 0}, {0, 1}, 3, 1, 0.2, 2.5, 0};
    CreateRectangle2d(&box_, {-1, -1}, 3, 2, 0.3);
    ASSERT_EQ(AllocBspCurve2dData(&bsp_, 6, 4), kCurveOk);
    const Point2d poles[6] = {{-2, 0}, {-1, 2}, {0, -1}, {1, 3}, {2, 0}, {3, 1}};
    for (int i = 0; i < 6; ++i) bsp_.poles[i] = poles[i];
    // Six poles of order 4 need 10 knots. The fourfold end knots make the curve start at the first
    // pole and end at the last; 0.3 and 0.7 give three spans of unequal length.
    const double knots[10] = {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1};
    for (int i = 0; i < 10; ++i) bsp_.knots[i] = knots[i];
    ASSERT_EQ(AllocComplexString2dData(&string_, 2), kCurveOk);
    // The members point at the fixture's own line and arc. Nothing is copied, so the string is
    // usable only as long as the fixture lives.
    string_.members[0] = {&line_, kCurveKindLine};
    string_.members[1] = {&arc_, kCurveKindArc};
  }
  void TearDown() override {
    FreeBspCurve2dData(&bsp_);
    // Releases the member array alone, as the line and the arc it points to are part of the
    // fixture.
    FreeGeom2dMemory(string_.members);
  }
  // The handles point into the fixture. The tests compare these names to decide which checks
  // apply, so renaming an entry changes what is tested.
  std::vector<std::pair<std::string, TypedCurve2d>> All() {
    return {{"line", {&line_, kCurveKindLine}},        {"ellipse", {&ellipse_, kCurveKindEllipse}},
            {"circle", {&circle_, kCurveKindEllipse}}, {"arc", {&arc_, kCurveKindArc}},
            {"elliptic arc", {&ellipticArc_, kCurveKindArc}}, {"box", {&box_, kCurveKindBox}},
            {"bspline", {&bsp_, kCurveKindBspline}},   {"string", {&string_, kCurveKindComplexString}}};
  }

  Line2d line_{};
  Ellipse2d ellipse_{}, circle_{};
  Arc2d arc_{}, ellipticArc_{};
  Box2d box_{};
  BspCurve2d bsp_{};
  ComplexString2d string_{};
};

TEST_F(Shapes, EvaluatedThenProjectedGivesTheParameterBack) {
  for (auto& [name, curve] : All()) {
    SCOPED_TRACE(name);
    double low = 0, high = 0;
    ASSERT_EQ(GetParameterRangeTypedCurve2d(&curve, &low, &high), kCurveOk);
    // 1.0 is left out. At 0.0 the parameter is not compared below, because on a closed curve the
    // start and the end are the same point and either parameter would be right.
    for (double f : {0.0, 0.13, 0.37, 0.5, 0.71, 0.96}) {
      const double t = low + f * (high - low);
      Point2d p{};
      ASSERT_EQ(EvaluateTypedCurve2d(&curve, t, &p), kCurveOk);
      double back = -1;
      ASSERT_EQ(GetParameterOnTypedCurve2d(&curve, p, &back), kCurveOk);
      Point2d q{};
      // Comparing points as well as parameters still tests the string and the box, which are left
      // out of the parameter comparison.
      EvaluateTypedCurve2d(&curve, back, &q);
      EXPECT_LT(GetDistancePoint2d(p, q), 1e-9) << "at " << t;
      if (f > 0.0 && name != "string" && name != "box") {
        EXPECT_NEAR(back, t, 1e-7) << "at " << t;
      }
    }
  }
}

TEST_F(Shapes, NearestPointBeatsBruteForce) {
  // The origin is the centre of the circle and of both arcs, so on the circle and the circular arc
  // it is equally far from every point.
  const Point2d probes[] = {{0, 0}, {5, 5}, {-4, 1}, {1.2, -0.3}, {0.5, 3}};
  for (auto& [name, curve] : All()) {
    SCOPED_TRACE(name);
    double low = 0, high = 0;
    GetParameterRangeTypedCurve2d(&curve, &low, &high);
    for (const Point2d& q : probes) {
      // The samples lie on the curve, so their smallest distance can only be equal to or above the
      // true one. The result may therefore not exceed it beyond rounding, and may undercut it by
      // no more than the sampling step explains.
      double brute = 1e300;
      for (int i = 0; i <= 20000; ++i) {
        Point2d p{};
        EvaluateTypedCurve2d(&curve, low + (high - low) * i / 20000, &p);
        brute = std::min(brute, GetDistancePoint2d(p, q));
      }
      double distance = 0;
      ASSERT_EQ(GetDistanceToTypedCurve2d(&curve, q, &distance), kCurveOk);
      EXPECT_LE(distance, brute + 1e-12);
      EXPECT_GT(distance, brute - 1e-3);  // the brute force steps are about 1e-3 apart
    }
  }
}

TEST(Curves2dProject, ClosedFormDistances) {
  Ellipse2d circle{};
  // The circle has radius 3 and sits far from the origin, where neighbouring doubles are about
  // 4e-9 apart. That is why the tolerances here are 1e-8 and not finer.
  CreateEllipse2d(&circle, {1e7, -2e7}, 6, 6, 0);
  const TypedCurve2d curve{&circle, kCurveKindEllipse};
  double d = 0;
  // The offset (3, 4) is 5 from the centre, and 5 - 3 leaves 2.
  ASSERT_EQ(GetDistanceToTypedCurve2d(&curve, {1e7 + 3, -2e7 + 4}, &d), kCurveOk);
  EXPECT_NEAR(d, 2.0, 1e-8);
  ASSERT_EQ(GetDistanceToTypedCurve2d(&curve, {1e7, -2e7}, &d), kCurveOk);  // from the centre
  EXPECT_NEAR(d, 3.0, 1e-8);

  Arc2d quarter{};
  CreateArc2dFromCenter(&quarter, {0, 0}, {1, 0}, {0, 1});
  double ratio = -1;
  // The nearest point of the full circle is off the arc, so an end must be chosen: the start is
  // about 1.12 away and the end about 2.06. The ratio is then exactly 0, not merely close to it.
  ASSERT_EQ(ProjectPointOnArc2d(&quarter, {0.5, -1}, &ratio), kCurveOk);  // nearer the start
  EXPECT_EQ(ratio, 0.0);
  // The ratio is a fraction of the sweep: the direction of (5, 5) is 45 degrees, half of the 90.
  ASSERT_EQ(ProjectPointOnArc2d(&quarter, {5, 5}, &ratio), kCurveOk);
  EXPECT_NEAR(ratio, 0.5, 1e-12);

  Ellipse2d ellipse{};
  CreateEllipse2d(&ellipse, {0, 0}, 8, 2, 0);
  double angle = -1;
  ASSERT_EQ(ProjectPointOnEllipse2d(&ellipse, {0, 3}, &angle), kCurveOk);
  EXPECT_NEAR(angle, kPi / 2, 1e-9);
  // Inside near the centre the nearest points are the minor vertices.
  ASSERT_EQ(ProjectPointOnEllipse2d(&ellipse, {0.1, -0.2}, &angle), kCurveOk);
  // The point is slightly off the minor axis, so the nearest angle is about 0.026 past the vertex
  // at 1.5 pi. The tolerance of 0.05 leaves room for that.
  EXPECT_NEAR(angle, 1.5 * kPi, 0.05);

  Line2d towards{};
  const TypedCurve2d typedCircle{&circle, kCurveKindEllipse};
  // The line runs from the given point to the nearest point of the curve, so from 10 right of the
  // centre it ends 3 right of it.
  ASSERT_EQ(CreateLine2dFromCurveAtPoint(&towards, &typedCircle, {1e7 + 10, -2e7}), kCurveOk);
  Point2d end{};
  GetLine2dEndPoint(&towards, &end);
  EXPECT_NEAR(end.x, 1e7 + 3, 1e-8);
  EXPECT_NEAR(end.y, -2e7, 1e-8);
}

// For a shared stretch overlap is 1 and the points are the ends of the stretch. Two full circles
// that coincide have no such ends, so their list is empty.
struct Expected {
  std::vector<Point2d> points;
  int overlap;
};

// Equal counts catch extra or doubled hits, and the search then accepts the hits in whatever order
// they come.
void ExpectHits(const TypedCurve2d& a, const TypedCurve2d& b, const Expected& expected) {
  std::vector<CurveIntersection2d> hits;
  int overlap = -1;
  ASSERT_EQ(FindCurveIntersections2d(&a, &b, &hits, &overlap), kCurveOk);
  EXPECT_EQ(overlap, expected.overlap);
  ASSERT_EQ(hits.size(), expected.points.size());
  for (const Point2d& p : expected.points) {
    bool found = false;
    // 1e-7 is finer than the offsets of 4e-7 and more in the near-touch cases, so the tables also
    // fix which of the two curves the reported point lies on.
    for (const auto& hit : hits) found = found || GetDistancePoint2d(hit.point, p) < 1e-7;
    EXPECT_TRUE(found) << p.x << "," << p.y;
  }
}

// These take non-const references because the handle keeps the address: a temporary, which would
// be gone before the handle is used, does not compile.
TypedCurve2d Typed(Line2d& line) { return {&line, kCurveKindLine}; }
TypedCurve2d Typed(Ellipse2d& ellipse) { return {&ellipse, kCurveKindEllipse}; }
TypedCurve2d Typed(Arc2d& arc) { return {&arc, kCurveKindArc}; }

TEST(Curves2dIntersect, Lines) {
  Line2d a{}, b{};
  CreateLine2dFromPoints(&a, {0, 0}, {4, 4});
  // In "short of the line" the endless lines would meet at (2, 2), but the second one stops at
  // (1.9, 2.1). "End to end" is collinear too, yet shares a single point, so it counts as a hit
  // and not as an overlap.
  struct Case {
    const char* name;
    Point2d from, to;
    Expected expected;
  } cases[] = {
      {"crossing", {0, 4}, {4, 0}, {{{2, 2}}, 0}},
      {"parallel", {0, 1}, {4, 5}, {{}, 0}},
      {"short of the line", {0, 4}, {1.9, 2.1}, {{}, 0}},
      {"collinear overlap", {2, 2}, {6, 6}, {{{2, 2}, {4, 4}}, 1}},
      {"end to end", {4, 4}, {6, 6}, {{{4, 4}}, 0}},
      {"touching at an end within tolerance", {4 + 5e-7, 4 - 5e-7}, {6, 0}, {{{4, 4}}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateLine2dFromPoints(&b, c.from, c.to);
    ExpectHits(Typed(a), Typed(b), c.expected);
  }
  // Both parameters are 0, which makes a line without length. It must still be found as a point on
  // the other line.
  Line2d point{};
  CreateLine2dFromPointDirection(&point, {1, 1}, {1, 0}, 0, 0);
  ExpectHits(Typed(a), Typed(point), {{{1, 1}}, 0});
  // A line against itself is reported as parallel, so this call does not tell coincident lines
  // from separate ones.
  EXPECT_EQ(IntersectLines2d(&a, &a, nullptr, nullptr, nullptr), kCurveParallel);
}

TEST(Curves2dIntersect, LinesAndCircles) {
  Ellipse2d circle{};
  CreateEllipse2d(&circle, {1e6, 1e6}, 10, 10, 0);
  Line2d line{};
  struct Case {
    const char* name;
    Point2d from, to;
    Expected expected;
  } cases[] = {
      {"through", {1e6 - 10, 1e6 + 3}, {1e6 + 10, 1e6 + 3}, {{{1e6 - 4, 1e6 + 3}, {1e6 + 4, 1e6 + 3}}, 0}},
      {"tangent", {1e6 - 10, 1e6 + 5}, {1e6 + 10, 1e6 + 5}, {{{1e6, 1e6 + 5}}, 0}},
      {"nearly tangent", {1e6 - 10, 1e6 + 5 - 4e-7}, {1e6 + 10, 1e6 + 5 - 4e-7}, {{{1e6, 1e6 + 5}}, 0}},
      {"missing", {1e6 - 10, 1e6 + 5.01}, {1e6 + 10, 1e6 + 5.01}, {{}, 0}},
      {"ending inside", {1e6, 1e6}, {1e6 + 10, 1e6}, {{{1e6 + 5, 1e6}}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateLine2dFromPoints(&line, c.from, c.to);
    ExpectHits(Typed(line), Typed(circle), c.expected);
  }
  Arc2d upper{};
  CreateArc2dFromCenter(&upper, {0, 0}, {5, 0}, {-5, 0});
  CreateLine2dFromPoints(&line, {-10, 3}, {10, 3});
  ExpectHits(Typed(line), Typed(upper), {{{-4, 3}, {4, 3}}, 0});
  // The full circle is crossed at this height, but the arc covers just the upper half.
  CreateLine2dFromPoints(&line, {-10, -3}, {10, -3});
  ExpectHits(Typed(line), Typed(upper), {{}, 0});
  Ellipse2d ellipse{};
  CreateEllipse2d(&ellipse, {0, 0}, 8, 2, kPi / 2);  // 4 along y, 1 along x
  // With half axes 4 along y and 1 along x, y = 2 gives x^2 = 1 - 4/16 = 0.75.
  CreateLine2dFromPoints(&line, {-5, 2}, {5, 2});
  ExpectHits(Typed(line), Typed(ellipse), {{{-std::sqrt(0.75), 2}, {std::sqrt(0.75), 2}}, 0});
}

TEST(Curves2dIntersect, CirclesAndEllipses) {
  Ellipse2d a{}, b{};
  CreateEllipse2d(&a, {0, 0}, 10, 10, 0);
  // Circle a has radius 5. Circles touch when the centres are as far apart as the sum of the radii
  // (8 = 5 + 3) or their difference (3 = 5 - 2 = 8 - 5).
  struct Case {
    const char* name;
    Point2d center;
    double radius;
    Expected expected;
  } cases[] = {
      {"two points", {8, 0}, 5, {{{4, 3}, {4, -3}}, 0}},
      {"outside tangent", {8, 0}, 3, {{{5, 0}}, 0}},
      {"inside tangent", {0, -3}, 2, {{{0, -5}}, 0}},
      {"containing tangent", {0, 3}, 8, {{{0, -5}}, 0}},
      {"apart", {20, 0}, 3, {{}, 0}},
      {"concentric", {0, 0}, 3, {{}, 0}},
      {"coincident", {0, 0}, 5, {{}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateEllipse2d(&b, c.center, 2 * c.radius, 2 * c.radius, 0);
    ExpectHits(Typed(a), Typed(b), c.expected);
  }
  // Two crossed ellipses x^2/9 + y^2 = 1 and x^2 + y^2/9 = 1 meet where
  // x^2 = y^2 = 9/10.
  CreateEllipse2d(&a, {0, 0}, 6, 2, 0);
  CreateEllipse2d(&b, {0, 0}, 6, 2, kPi / 2);
  const double s = std::sqrt(0.9);
  ExpectHits(Typed(a), Typed(b), {{{s, s}, {-s, s}, {-s, -s}, {s, -s}}, 0});
  // Ellipses touching at one vertex from outside.
  CreateEllipse2d(&b, {5, 0}, 4, 1, 0);
  // The half width of 2 puts the second ellipse's left vertex at 5 - 2 = 3, on the right vertex of
  // the first.
  ExpectHits(Typed(a), Typed(b), {{{3, 0}}, 0});
  // Arcs on one circle that share a stretch, and arcs that only touch.
  Arc2d first{}, second{};
  CreateArc2dFromCenter(&first, {0, 0}, {1, 0}, {0, 1});
  // The first arc ends at pi / 2, about 1.571, and this one starts at 1.2, so they share the
  // stretch between those angles.
  CreateArc2dFromCenter(&second, {0, 0}, {std::cos(1.2), std::sin(1.2)}, {-1, 0});
  ExpectHits(Typed(first), Typed(second), {{{0, 1}, {std::cos(1.2), std::sin(1.2)}}, 1});
  CreateArc2dFromCenter(&second, {0, 0}, {0, 1}, {-1, 0});
  ExpectHits(Typed(first), Typed(second), {{{0, 1}}, 0});
}

TEST(Curves2dIntersect, GeneralPathAgreesWithClosedForms) {
  // A straight B-spline crosses a circle where its line does.
  BspCurve2d bsp{};
  ASSERT_EQ(AllocBspCurve2dData(&bsp, 5, 4), kCurveOk);
  Line2d line{};
  CreateLine2dFromPoints(&line, {-10, 1}, {10, 2});
  ASSERT_EQ(SetBspCurve2dFromLine(&bsp, &line), kCurveOk);
  Ellipse2d circle{};
  CreateEllipse2d(&circle, {0.5, 0.25}, 8, 8, 0);
  std::vector<CurveIntersection2d> closed, general;
  int overlap = 0;
  const TypedCurve2d lineCurve{&line, kCurveKindLine}, circleCurve{&circle, kCurveKindEllipse},
      bspCurve{&bsp, kCurveKindBspline};
  ASSERT_EQ(FindCurveIntersections2d(&lineCurve, &circleCurve, &closed, &overlap), kCurveOk);
  ASSERT_EQ(FindCurveIntersections2d(&bspCurve, &circleCurve, &general, &overlap), kCurveOk);
  ASSERT_EQ(closed.size(), 2u);
  ASSERT_EQ(general.size(), 2u);
  // Comparing by index needs both calls to list hits in the same order, here with the line or its
  // B-spline twin as the first curve.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(GetDistancePoint2d(closed[i].point, general[i].point), 1e-9);
  // Tangent: the B-spline line touching the circle from above.
  CreateLine2dFromPoints(&line, {-10, 4.25}, {10, 4.25});
  SetBspCurve2dFromLine(&bsp, &line);
  // The vector still holds two hits from the call above, so the size check below also shows that
  // old results are dropped.
  ASSERT_EQ(FindCurveIntersections2d(&bspCurve, &circleCurve, &general, &overlap), kCurveOk);
  ASSERT_EQ(general.size(), 1u);
  // At a touch the place along the line is poorly determined: with radius 4, a step of 1e-4
  // sideways changes the distance by about 1e-8 / 8, or 1.25e-9. Hence the looser tolerance in x
  // than in y.
  EXPECT_NEAR(general[0].point.x, 0.5, 1e-4);
  EXPECT_NEAR(general[0].point.y, 4.25, 1e-9);
  FreeBspCurve2dData(&bsp);
}

// A parabola-like cubic y = (x - 1)^2 - depth over x in [-1, 3], as a
// B-spline of one span (a Bezier cubic with poles at thirds).
void MakeDip(BspCurve2d* curve, double depth) {
  ASSERT_EQ(AllocBspCurve2dData(curve, 4, 4), kCurveOk);
  // y = (x - 1)^2 - depth on x = -1 + 4t is quadratic in t: its cubic Bezier
  // poles are the elevated quadratic ones.
  const Point2d q0{-1, 4 - depth}, q1{1, -4 - depth}, q2{3, 4 - depth};
  curve->poles[0] = q0;
  // Raising the degree puts the inner poles at one third outer and two thirds middle pole. For
  // depth 0 this one is (1/3, -4/3), and the four x values -1, 1/3, 5/3 and 3 are evenly spaced,
  // which keeps x linear in t.
  curve->poles[1] = {(q0.x + 2 * q1.x) / 3, (q0.y + 2 * q1.y) / 3};
  curve->poles[2] = {(2 * q1.x + q2.x) / 3, (2 * q1.y + q2.y) / 3};
  curve->poles[3] = q2;
  for (int i = 0; i < 4; ++i) {
    curve->knots[i] = 0;
    curve->knots[4 + i] = 1;
  }
}

TEST(Curves2dIntersect, FreeFormAgainstLinesAndConics) {
  Line2d axis{};
  CreateLine2dFromPoints(&axis, {-5, 0}, {5, 0});
  // The curve meets the axis at 1 plus and minus the root of depth, so 1e-4 gives roots 0.01 from
  // 1. A negative depth lifts the lowest point off the axis: a gap of 5e-7 still counts as
  // touching, 1e-5 does not. Depth 4 puts both hits on the ends of the curve.
  struct Case {
    const char* name;
    double depth;
    Expected expected;
  } cases[] = {
      {"two close roots", 1e-4, {{{1 - 1e-2, 0}, {1 + 1e-2, 0}}, 0}},
      {"touching", 0.0, {{{1, 0}}, 0}},
      {"touching within tolerance", -5e-7, {{{1, 5e-7}}, 0}},
      {"just missing", -1e-5, {{}, 0}},
      {"wide", 4.0, {{{-1, 0}, {3, 0}}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BspCurve2d dip{};
    MakeDip(&dip, c.depth);
    ExpectHits({&axis, kCurveKindLine}, {&dip, kCurveKindBspline}, c.expected);
    FreeBspCurve2dData(&dip);
  }
  // A curve lying on a line shares the stretch between its ends.
  BspCurve2d straight{};
  ASSERT_EQ(AllocBspCurve2dData(&straight, 4, 4), kCurveOk);
  Line2d part{};
  CreateLine2dFromPoints(&part, {-2, 0}, {3, 0});
  SetBspCurve2dFromLine(&straight, &part);
  ExpectHits({&axis, kCurveKindLine}, {&straight, kCurveKindBspline}, {{{-2, 0}, {3, 0}}, 1});
  FreeBspCurve2dData(&straight);
}

TEST(Curves2dIntersect, TwoFreeFormCurvesAgreeWithTheirLines) {
  // Two straight B-splines crossing like their lines do, and a cubic against a
  // straight B-spline as against its line.
  Line2d first{}, second{};
  CreateLine2dFromPoints(&first, {-4, -1}, {4, 1});
  CreateLine2dFromPoints(&second, {-4, 2}, {4, -1});
  BspCurve2d a{}, b{}, dip{};
  ASSERT_EQ(AllocBspCurve2dData(&a, 5, 3), kCurveOk);
  ASSERT_EQ(AllocBspCurve2dData(&b, 6, 4), kCurveOk);
  SetBspCurve2dFromLine(&a, &first);
  SetBspCurve2dFromLine(&b, &second);
  Point2d crossing{};
  // The lines y = x / 4 and y = 0.5 - 3x / 8 meet at (0.8, 0.2).
  ASSERT_EQ(IntersectLines2d(&first, &second, &crossing, nullptr, nullptr), kCurveOk);
  ExpectHits({&a, kCurveKindBspline}, {&b, kCurveKindBspline}, {{crossing}, 0});

  MakeDip(&dip, 2.0);
  std::vector<CurveIntersection2d> byLine, byCurve;
  int overlap = 0;
  const TypedCurve2d dipCurve{&dip, kCurveKindBspline}, lineCurve{&first, kCurveKindLine}, aCurve{&a, kCurveKindBspline};
  ASSERT_EQ(FindCurveIntersections2d(&dipCurve, &lineCurve, &byLine, &overlap), kCurveOk);
  ASSERT_EQ(FindCurveIntersections2d(&dipCurve, &aCurve, &byCurve, &overlap), kCurveOk);
  ASSERT_EQ(byLine.size(), 2u);
  ASSERT_EQ(byCurve.size(), byLine.size());
  for (std::size_t i = 0; i < byLine.size(); ++i) {
    EXPECT_LT(GetDistancePoint2d(byLine[i].point, byCurve[i].point), 1e-8);
    // paramA belongs to the cubic in both calls and can be compared. paramB runs along a line in
    // one and a B-spline in the other, so it is not.
    EXPECT_NEAR(byLine[i].paramA, byCurve[i].paramA, 1e-8);
  }
  FreeBspCurve2dData(&a);
  FreeBspCurve2dData(&b);
  FreeBspCurve2dData(&dip);
}

TEST_F(Shapes, EveryPairGivesPointsOnBothCurvesAndAgreesBothWays) {
  const auto all = All();
  for (const auto& [nameA, a] : all) {
    for (const auto& [nameB, b] : all) {
      if (nameA == nameB) continue;
      SCOPED_TRACE(nameA + " x " + nameB);
      int count = 0, overlap = 0;
      Point2d* points = nullptr;
      double *paramsA = nullptr, *paramsB = nullptr;
      // The three arrays are handed over to the caller, who releases them separately at the end of
      // each round.
      ASSERT_EQ(IntersectTypedCurves2d(&a, &b, &count, &points, &paramsA, &paramsB, &overlap), kCurveOk);
      for (int i = 0; i < count; ++i) {
        Point2d onA{}, onB{};
        EvaluateTypedCurve2d(&a, paramsA[i], &onA);
        EvaluateTypedCurve2d(&b, paramsB[i], &onB);
        EXPECT_LT(GetDistancePoint2d(onA, points[i]), 1e-6);
        EXPECT_LT(GetDistancePoint2d(onB, points[i]), 1e-6);
      }
      std::vector<CurveIntersection2d> reverse;
      ASSERT_EQ(FindCurveIntersections2d(&b, &a, &reverse, &overlap), kCurveOk);
      // The string holds the line and the arc: it overlaps them, so only the
      // other pairs must agree point for point.
      const bool shares = (nameA == "string" || nameB == "string") &&
                          (nameA == "line" || nameB == "line" || nameA == "arc" || nameB == "arc");
      // Just the number of hits is compared, since the two orders may list them differently.
      if (!shares) {
        EXPECT_EQ(static_cast<int>(reverse.size()), count);
      }
      FreeGeom2dMemory(points);
      FreeGeom2dMemory(paramsA);
      FreeGeom2dMemory(paramsB);
    }
  }
}

}  // namespace

// Construction, measures and evaluation of line, circle, ellipse, arc and box
// records against closed-form values, including the degenerate inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"

namespace {

// Each test fills plain records through creation calls that return a status code, then reads them
// back through measuring and evaluating calls and compares the results with hand-derived numbers.
// Creation calls that must succeed are wrapped in ASSERT_EQ, so a test stops before it reads a
// record that was not filled. Records are reused from step to step within a test, so many checks
// depend on the call just before them and cannot be reordered freely. Length, range and tangent
// checks also go through TypedCurve2d, which pairs a pointer to a local record with its kind.
constexpr double kPi = std::numbers::pi;

// The tolerance is absolute and applies to each coordinate separately. The checks are non-fatal,
// so both coordinates are reported, but at these lines rather than the caller's.
void ExpectPoint(Point2d actual, Point2d expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Curves2dLine, FromPointsMeasuresAndFoot) {
  Line2d line{};
  ASSERT_EQ(CreateLine2dFromPoints(&line, {1, 1}, {4, 5}), kCurveOk);
  EXPECT_NEAR(GetLengthLine2d(&line), 5.0, 1e-12);
  EXPECT_NEAR(GetAngleLine2d(&line), std::atan2(4.0, 3.0), 1e-12);
  Point2d start{}, end{};
  GetLine2dEndPoints(&line, &start, &end);
  ExpectPoint(start, {1, 1});
  ExpectPoint(end, {4, 5});
  double t = 0;
  // The line runs along (3, 4)/5, and the offset (4, -3) has dot product 12 - 12 = 0 with it, so
  // the foot is the start itself.
  ProjectPointOnLine2d(&line, {1 + 4, 1 - 3}, &t);  // perpendicular offset from the start
  EXPECT_NEAR(t, 0.0, 1e-12);
  EXPECT_NEAR(GetDistancePointToLine2d(&line, {4 + 3, 5 + 4}), 5.0, 1e-12);  // beyond the end
  EXPECT_NEAR(GetDistancePointToLine2d(&line, {2.5 + 4, 3 - 3}), 5.0, 1e-12);  // beside the middle
  Point2d along{};
  GetPointAlongLine2d(&line, 2.5, &along);
  ExpectPoint(along, {2.5, 3});
}

TEST(Curves2dLine, DegenerateAndDerivedLines) {
  Line2d line{};
  // The points differ by 1e-7, so the smallest accepted separation is larger than that, not exact
  // equality.
  EXPECT_EQ(CreateLine2dFromPoints(&line, {2, 2}, {2, 2 + 1e-7}), kCurveDegenerate);
  // Equal points give no direction, so the requested length of 1.0 cannot rescue the call.
  EXPECT_EQ(CreateLine2dAtAngle(&line, {2, 2}, {2, 2}, 1.0), kCurveDegenerate);
  // A zero-length line through a point is allowed and measures 0.
  ASSERT_EQ(CreateLine2dFromPointDirection(&line, {3, 3}, {1, 0}, 0.5, 0.5), kCurveOk);
  EXPECT_EQ(GetLengthLine2d(&line), 0.0);
  // Both distances are 0.5 along +x, which puts the point at (3.5, 3), not (3, 3); only then is
  // (3.5, 4) exactly 1 away.
  EXPECT_NEAR(GetDistancePointToLine2d(&line, {3.5, 4}), 1.0, 1e-12);

  ASSERT_EQ(CreateLine2dFromPointAngle(&line, {0, 0}, kPi / 2, 2.0), kCurveOk);
  Point2d end{};
  GetLine2dEndPoint(&line, &end);
  ExpectPoint(end, {0, 2});
  Line2d other{};
  // The perpendicular turns left of the source line and takes over its length: upwards becomes -x,
  // and 2 units from (1, 1) end at (-1, 1).
  ASSERT_EQ(CreatePerpendicularLine2d(&other, &line, {1, 1}), kCurveOk);
  GetLine2dEndPoint(&other, &end);
  ExpectPoint(end, {-1, 1});
  ASSERT_EQ(OffsetLine2d(&other, &line, 3.0), kCurveOk);  // left of upwards is -x
  GetLine2dEndPoint(&other, &end);
  ExpectPoint(end, {-3, 2});
  ASSERT_EQ(CreateRotatedLine2d(&other, {1, 1}, {3, 1}, kPi / 2), kCurveOk);
  GetLine2dEndPoint(&other, &end);
  ExpectPoint(end, {1, 3});
  // The second point sets only the direction; the length 7 places the end at x = 1 + 7.
  // SetLengthLine2d below then keeps the start and moves the end to x = 1 + 2.
  ASSERT_EQ(CreateLine2dAtAngle(&other, {1, 1}, {2, 1}, 7.0), kCurveOk);
  GetLine2dEndPoint(&other, &end);
  ExpectPoint(end, {8, 1});
  ASSERT_EQ(SetLengthLine2d(&other, 2.0), kCurveOk);
  GetLine2dEndPoint(&other, &end);
  ExpectPoint(end, {3, 1});
}

TEST(Curves2dCircle, ThroughThreePointsFarFromTheOrigin) {
  struct Case {
    const char* name;
    Point2d center;
    double radius;
  } cases[] = {{"unit", {0, 0}, 1.0}, {"far away", {1e7, -3e6}, 2.5}, {"tiny", {5, 5}, 1e-4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto on = [&](double angle) {
      return Point2d{c.center.x + c.radius * std::cos(angle), c.center.y + c.radius * std::sin(angle)};
    };
    Ellipse2d circle{};
    ASSERT_EQ(CreateCircle2dThroughPoints(&circle, on(0.1), on(2.0), on(4.0)), kCurveOk);
    // The tolerance grows with the radius, not with the distance from the origin. Near 1e7
    // neighbouring doubles are about 1.9e-9 apart and 3.5e-9 is allowed, while squares of such
    // coordinates are only resolved to about 0.016. A solution built on squared absolute
    // coordinates would therefore fail the far case.
    ExpectPoint(circle.center, c.center, 1e-9 * (1 + c.radius));
    EXPECT_NEAR(GetRadiusEllipse2d(&circle), c.radius, 1e-9);
    EXPECT_TRUE(IsCircle2d(&circle));
  }
  Ellipse2d circle{};
  // Collinear distinct points and repeated points are told apart by their codes.
  EXPECT_EQ(CreateCircle2dThroughPoints(&circle, {0, 0}, {1, 1}, {2, 2}), kCurveNoSolution);
  EXPECT_EQ(CreateCircle2dThroughPoints(&circle, {0, 0}, {0, 0}, {2, 2}), kCurveInvalidArgument);
}

TEST(Curves2dEllipse, ConstructionsAndZeroRadius) {
  Ellipse2d ellipse{};
  // The sizes are full axis lengths, so the radii are 5 and 2. With the major axis turned upwards,
  // angle 0 gives (1, 2 + 5) and a quarter turn gives (1 - 2, 2).
  ASSERT_EQ(CreateEllipse2d(&ellipse, {1, 2}, 10.0, 4.0, kPi / 2), kCurveOk);
  Point2d p{};
  GetEllipse2dPoint(&ellipse, &p);
  ExpectPoint(p, {1, 7});
  EvaluateEllipse2dAtAngle(&ellipse, kPi / 2, &p);
  ExpectPoint(p, {-1, 2});
  EXPECT_EQ(CreateEllipse2d(&ellipse, {1, 2}, 0.0, 4.0, 0.0), kCurveDegenerate);
  EXPECT_EQ(CreateEllipse2dFromAxis(&ellipse, {0, 0}, {0, 0}, 1.0, 1), kCurveDegenerate);
  ASSERT_EQ(CreateEllipse2dFromAxis(&ellipse, {0, 0}, {3, 4}, 0.5, 0), kCurveOk);
  EXPECT_NEAR(ellipse.minorRadius, 2.5, 1e-12);
  EXPECT_EQ(ellipse.sense, 0);
  // The minor radius is the third point's distance from the major axis, here 2. It is not its
  // distance from the centre, and the ellipse does not pass through (1, 2), which would need about
  // 2.07.
  ASSERT_EQ(CreateEllipse2dFromCenterPoints(&ellipse, {0, 0}, {4, 0}, {1, 2}), kCurveOk);
  EXPECT_NEAR(ellipse.majorRadius, 4.0, 1e-12);
  EXPECT_NEAR(ellipse.minorRadius, 2.0, 1e-12);
  EXPECT_TRUE(IsValidEllipse2d(&ellipse));
}

TEST(Curves2dEllipse, LengthAgainstRamanujan) {
  Ellipse2d ellipse{};
  ASSERT_EQ(CreateEllipse2d(&ellipse, {0, 0}, 10.0, 6.0, 0.3), kCurveOk);
  // Halving the axes gives a = 5 and b = 3, hence h = 4 / 64 = 0.0625. The rotation of 0.3 must
  // not affect the length.
  const double a = 5, b = 3, h = (a - b) * (a - b) / ((a + b) * (a + b));
  // Ramanujan's second approximation is good to about 1e-10 relative here.
  const double expected = kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
  const TypedCurve2d curve{&ellipse, kCurveKindEllipse};
  double length = 0;
  ASSERT_EQ(GetLengthTypedCurve2d(&curve, &length), kCurveOk);
  EXPECT_NEAR(length, expected, 1e-8);
}

TEST(Curves2dArc, FromCenterThroughPointsAndSense) {
  Arc2d arc{};
  // The radius comes from the start point; the end point supplies only a direction, so (0, 5)
  // yields an arc ending at (0, 2).
  ASSERT_EQ(CreateArc2dFromCenter(&arc, {0, 0}, {2, 0}, {0, 5}), kCurveOk);
  EXPECT_NEAR(GetSweepAngleArc2d(&arc), kPi / 2, 1e-12);
  EXPECT_NEAR(GetLengthArc2d(&arc), kPi, 1e-12);
  Point2d mid{};
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {std::sqrt(2.0), std::sqrt(2.0)});
  // The other way round keeps the end points and takes three quarters.
  SetDirectionArc2d(&arc, 0);
  EXPECT_NEAR(GetSweepAngleArc2d(&arc), 1.5 * kPi, 1e-12);
  Point2d start{}, end{};
  GetArc2dEndPoints(&arc, &start, &end);
  ExpectPoint(start, {2, 0});
  ExpectPoint(end, {0, 2});
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {-std::sqrt(2.0), -std::sqrt(2.0)});
  // Reversing swaps the ends but keeps the path, so the midpoint stays put, whereas
  // SetDirectionArc2d kept the ends and changed the path.
  ReverseArc2d(&arc);
  GetArc2dEndPoints(&arc, &start, &end);
  ExpectPoint(start, {0, 2});
  ExpectPoint(end, {2, 0});
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {-std::sqrt(2.0), -std::sqrt(2.0)});

  EXPECT_EQ(CreateArc2dFromCenter(&arc, {0, 0}, {0, 0}, {1, 0}), kCurveDegenerate);
  ASSERT_EQ(CreateArc2dFromCenter(&arc, {0, 0}, {1, 0}, {3, 0}), kCurveOk);  // end along the start: full
  EXPECT_NEAR(GetSweepAngleArc2d(&arc), 2 * kPi, 1e-12);

  ASSERT_EQ(CreateArc2dThroughPoints(&arc, {1, 0}, {-1, 0}, {0, -1}), kCurveOk);
  EXPECT_EQ(GetDirectionArc2d(&arc), 0);
  EvaluateArc2d(&arc, 0.5, &mid);
  ExpectPoint(mid, {0, -1});
  // The refused call must leave the record alone: the radius, angle and key point checks below
  // still read the arc built before it.
  EXPECT_EQ(CreateArc2dThroughPoints(&arc, {1, 0}, {3, 0}, {2, 0}), kCurveNoSolution);
  Point2d center{};
  double radius = 0, a0 = 0, a1 = 0;
  GetCenterRadiusArc2d(&arc, &center, &radius, &a0, &a1);
  EXPECT_NEAR(radius, 1.0, 1e-12);
  EXPECT_NEAR(a0, 0.0, 1e-12);
  EXPECT_NEAR(a1, kPi, 1e-12);
  Point2d key{};
  EXPECT_EQ(GetKeyPointArc2d(&arc, 3, &key), kCurveOk);
  ExpectPoint(key, {0, -1});
  EXPECT_EQ(GetKeyPointArc2d(&arc, 4, &key), kCurveOutOfRange);
}

TEST(Curves2dArc, TangentToALine) {
  Line2d tangent{};
  ASSERT_EQ(CreateLine2dFromPoints(&tangent, {0, 0}, {1, 0}), kCurveOk);
  // The centre lies on the y axis at equal distance from the origin and the end: for (2, 2), 4 +
  // (2 - k)^2 = k^2 gives k = 2. Sense 1 goes with a centre left of the line. The end (-2, 2)
  // shares that circle but is reached after three quarters of it.
  struct Case {
    Point2d end;
    Point2d center;
    int sense;
  } cases[] = {{{2, 2}, {0, 2}, 1}, {{2, -2}, {0, -2}, 0}, {{-2, 2}, {0, 2}, 1}};
  for (const Case& c : cases) {
    Arc2d arc{};
    ASSERT_EQ(CreateCircle2dTangentToLine(&arc, &tangent, {0, 0}, c.end), kCurveOk);
    ExpectPoint(arc.center, c.center);
    EXPECT_EQ(GetDirectionArc2d(&arc), c.sense);
    const TypedCurve2d curve{&arc, kCurveKindArc};
    Vector2d d{};
    ASSERT_EQ(GetTangentOnTypedCurve2d(&curve, 0.0, &d), kCurveOk);
    EXPECT_GT(d.x, 0.0);  // leaves along the line's direction
    EXPECT_NEAR(d.y, 0.0, 1e-9);
    Point2d end{};
    GetArc2dEndPoints(&arc, nullptr, &end);
    ExpectPoint(end, c.end);
  }
  Arc2d arc{};
  // An end on the tangent line itself would need an infinite radius.
  EXPECT_EQ(CreateCircle2dTangentToLine(&arc, &tangent, {0, 0}, {5, 0}), kCurveNoSolution);
}

TEST(Curves2dArc, EllipticalArcPointAtLengthRatio) {
  Arc2d arc{{0, 0}, {1, 0}, 4.0, 1.0, 0.0, kPi, 1};
  Point2d half{};
  GetPointOnArc2dAtRatio(&arc, 0.5, &half);  // symmetric: the half length is at the top
  ExpectPoint(half, {0, 1}, 1e-9);
  Point2d quarter{};
  // The ratio measures length, not angle: the arc moves at speed 1 per radian at (4, 0) but 4 at
  // the top, so this point is not at a quarter of the sweep.
  GetPointOnArc2dAtRatio(&arc, 0.25, &quarter);
  const double length = GetLengthArc2d(&arc);
  // The piece from the start to the quarter point is a quarter of the length:
  // compare with a fine polyline of that piece.
  double polyline = 0;
  Point2d previous{4, 0};
  // Dividing by the radii recovers the ellipse's parameter angle; the plain polar angle of the
  // point would end the polyline in the wrong place.
  const double angle = std::atan2(quarter.y / 1.0, quarter.x / 4.0);
  for (int i = 1; i <= 20000; ++i) {
    const double t = angle * i / 20000;
    const Point2d p{4 * std::cos(t), std::sin(t)};
    polyline += std::hypot(p.x - previous.x, p.y - previous.y);
    previous = p;
  }
  EXPECT_NEAR(polyline, length / 4, 1e-6);
}

TEST(Curves2dBox, CornersAndAccessors) {
  Box2d box{};
  // Width runs along the rotated axis, to (1, 5). The height axis then points to -x, so -2 leads
  // to x = 3.
  ASSERT_EQ(CreateRectangle2d(&box, {1, 1}, 4, -2, kPi / 2), kCurveOk);
  Point2d corners[4];
  GetOriginRectangle2d(&box, corners);
  ExpectPoint(corners[1], {1, 5});
  ExpectPoint(corners[2], {3, 5});
  ExpectPoint(corners[3], {3, 1});
  EXPECT_NEAR(GetAngleRectangle2d(&box), kPi / 2, 1e-12);
  // The diagonal is 2 long and lies 45 degrees from the box's axes, giving sides of 2 cos 45° =
  // sqrt 2. The same corners without rotation have no width and are refused below.
  ASSERT_EQ(CreateRectangle2dFromCorners(&box, {0, 0}, {0, 2}, kPi / 4), kCurveOk);
  EXPECT_NEAR(GetWidthRectangle2d(&box), std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(GetHeightRectangle2d(&box), std::sqrt(2.0), 1e-12);
  EXPECT_EQ(CreateBox2dFromCorners(&box, {0, 0}, {0, 2}), kCurveDegenerate);
  ASSERT_EQ(CreateBox2dFromCorners(&box, {3, 2}, {0, 0}), kCurveOk);
  EXPECT_TRUE(IsValidRectangle2d(&box));
  const TypedCurve2d curve{&box, kCurveKindBox};
  Range2d range{};
  ASSERT_EQ(GetRangeTypedCurve2d(&curve, &range), kCurveOk);
  ExpectPoint(range.low, {0, 0});
  ExpectPoint(range.high, {3, 2});
  double length = 0;
  ASSERT_EQ(GetLengthTypedCurve2d(&curve, &length), kCurveOk);
  EXPECT_NEAR(length, 10.0, 1e-12);
}

TEST(Curves2dRange, ArcsReachTheirExtremesOnlyWhereTheyRun) {
  // Axis extremes count only if the sweep passes them: the upper half gains y = 2 between its
  // ends, the clockwise one y = -2. The last ellipse has its major axis along y, so it spans 1 ± 3
  // in y and 1 ± 1 in x.
  struct Case {
    const char* name;
    Arc2d arc;
    Range2d expected;
  } cases[] = {
      {"quarter", {{0, 0}, {1, 0}, 2, 2, 0.0, kPi / 2, 1}, {{0, 0}, {2, 2}}},
      {"upper half", {{0, 0}, {1, 0}, 2, 2, 0.0, kPi, 1}, {{-2, 0}, {2, 2}}},
      {"lower half clockwise", {{0, 0}, {1, 0}, 2, 2, 0.0, kPi, 0}, {{-2, -2}, {2, 0}}},
      {"rotated ellipse full", {{1, 1}, {0, 1}, 3, 1, 0.0, 2 * kPi, 1}, {{0, -2}, {2, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypedCurve2d curve{const_cast<Arc2d*>(&c.arc), kCurveKindArc};
    Range2d range{};
    ASSERT_EQ(GetRangeTypedCurve2d(&curve, &range), kCurveOk);
    ExpectPoint(range.low, c.expected.low);
    ExpectPoint(range.high, c.expected.high);
  }
}

}  // namespace

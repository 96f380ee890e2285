// Points, vectors, ranges and plane transformations against values worked
// out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/vecmath/points_vectors.h"
#include "host/vecmath/range.h"
#include "host/vecmath/tolerance.h"
#include "host/vecmath/transform2d.h"

namespace {

// Checks the plane and space geometry functions against small cases with known answers, from the
// tolerances up to matrices. The tolerances come first because the equality and parallel cases sit
// just either side of a limit. Failures are reported in different ways: CreateUnitVector2d sets an
// int through a pointer, while InvertMatrix2d returns it, with 0 for success in both.
constexpr double kPi = std::numbers::pi;

void ExpectPoint(Point2d actual, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
}

TEST(VecmathTolerances, AreFixedAndOrdered) {
  EXPECT_DOUBLE_EQ(GetDistanceTolerance(), 1e-6);
  EXPECT_DOUBLE_EQ(GetZeroTolerance(), 1e-12);
  EXPECT_DOUBLE_EQ(GetCurveTolerance(), 1e-3);
}

// Points are equal by straight-line distance, not by each coordinate: 8e-7 on both axes is within
// 1e-6 per axis but too far along the diagonal. The limit is absolute and does not grow with the
// coordinates, as the row at 1e9 shows.
TEST(VecmathPoints, EqualityUsesTheDistanceTolerance) {
  struct Case {
    Point2d a, b;
    bool equal;
  } cases[] = {
      {{0, 0}, {0, 0}, true},
      {{1e9, -1e9}, {1e9 + 5e-7, -1e9}, true},
      {{0, 0}, {0, 2e-6}, false},
      {{3, 4}, {3 + 6e-7, 4 + 6e-7}, true},  // 8.5e-7 apart
      {{3, 4}, {3 + 8e-7, 4 + 8e-7}, false},  // 1.13e-6 apart
  };
  for (const Case& c : cases) EXPECT_EQ(IsEqualPoint2d(c.a, c.b), c.equal) << c.b.x << "," << c.b.y;
}

TEST(VecmathPoints, InterpolationIsExactAtBothEnds) {
  const Point2d a{1e8 + 0.1, 3.3};
  const Point2d b{-7.7, 1e-9};
  EXPECT_EQ(InterpolatePoint2d(a, b, 0.0).x, a.x);
  EXPECT_EQ(InterpolatePoint2d(a, b, 1.0).x, b.x);
  EXPECT_EQ(InterpolatePoint2d(a, b, 1.0).y, b.y);
  ExpectPoint(InterpolatePoint2d({0, 0}, {2, 4}, 0.25), 0.5, 1.0);
}

// A zero vector has no direction, so it comes back as zero with err set to 1, and a later success
// sets err back to 0. The tiny vector has length 5e-11, above the zero tolerance of 1e-12, though
// its squared length of 2.5e-21 is far below it.
TEST(VecmathVectors, UnitVectorOfZeroReportsAnError) {
  int err = 0;
  const UnitVector2d zero = CreateUnitVector2d({0, 0}, &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(zero.x, 0.0);
  const UnitVector2d u = CreateUnitVector2d({3, 4}, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(u.x, 0.6, 1e-15);
  EXPECT_NEAR(u.y, 0.8, 1e-15);
  // Tiny but not zero keeps full precision.
  const UnitVector2d tiny = CreateUnitVector2d({3e-11, 4e-11}, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(tiny.y, 0.8, 1e-15);
}

// The angle is signed, positive from x towards y, and opposite vectors give +pi. Opposite
// directions count as parallel, and so does a zero vector, with angle 0. Parallelism has a
// tolerance: 1e-7 radians passes and 1e-5 does not.
TEST(VecmathVectors, AnglesAndParallelism) {
  struct Case {
    Vector2d a, b;
    double angle;
    bool parallel;
  } cases[] = {
      {{1, 0}, {0, 1}, kPi / 2, false},
      {{1, 0}, {0, -1}, -kPi / 2, false},
      {{1, 0}, {-1, 0}, kPi, true},
      {{2, 2}, {1e-3, 1e-3}, 0.0, true},
      {{1, 0}, {1, 1e-5}, 1e-5, false},
      {{1, 0}, {1, 1e-7}, 1e-7, true},
      {{0, 0}, {1, 1}, 0.0, true},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GetAngleBetweenVectors2d(c.a, c.b), c.angle, 1e-12);
    EXPECT_EQ(IsParallelVector2d(c.a, c.b), c.parallel);
  }
}

// The result is 180 degrees plus the signed turn from in to out. Going up and then along (-1, 1)
// turns 45 degrees to the left, giving 225; a right turn falls below 180.
TEST(VecmathVectors, TurnAngleIsStraightAt180) {
  struct Case {
    Vector2d in, out;
    double degrees;
  } cases[] = {
      {{1, 0}, {1, 0}, 180.0}, {{1, 0}, {0, 1}, 270.0}, {{1, 0}, {0, -1}, 90.0}, {{0, 5}, {-1, 1}, 225.0}};
  for (const Case& c : cases) {
    double angle = -1;
    GetTurnAngle2d(c.in, c.out, &angle);
    EXPECT_NEAR(angle, c.degrees, 1e-12);
  }
}

TEST(VecmathVectors, CrossProductsIn3d) {
  const Vector3d z = CrossVector3d({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(z.z, 1.0);
  const UnitVector3d u = CreateUnitVector3d({0, 0, -7});
  EXPECT_EQ(u.z, -1.0);
  // The differences are 3, 4 and 12, and 9 + 16 + 144 = 169, the square of 13.
  EXPECT_NEAR(GetDistancePoint3d({1, 2, 3}, {4, 6, 15}), 13.0, 1e-12);
}

TEST(VecmathRanges, UnionAndOverlap) {
  Range2d r = CreateRange2dFromPoint({1, 1});
  ExtendRange2dByPoint(&r, {-2, 5});
  ExpectPoint(r.low, -2, 1);
  ExpectPoint(r.high, 1, 5);
  // The ranges are 1e-7 apart in x, and the tolerance passed in closes the gap; the next case
  // leaves 0.1.
  EXPECT_TRUE(DoRanges2dOverlap(r, {{1.0000001, 0}, {3, 3}}, 1e-6));
  EXPECT_FALSE(DoRanges2dOverlap(r, {{1.1, 0}, {3, 3}}, 1e-6));
  // The plane range enters space at z = 0, which is why low.z stays 0 after the point at height 4
  // is added.
  Range3d r3 = SetRange3dFromRange2d(r);
  ExtendRange3d(&r3, CreateRange3dFromPoint({0, 0, 4}));
  EXPECT_EQ(r3.high.z, 4.0);
  EXPECT_EQ(r3.low.z, 0.0);
}

TEST(VecmathTransforms, MapKnownPoints) {
  const Point2d far{1e7, -1e7};
  // The rows about a point move it to the origin and back: scaling (2, 3) by 2 about (1, 1)
  // doubles the offset (1, 2) to (2, 4), giving (3, 5).
  struct Case {
    const char* name;
    Matrix2d matrix;
    Point2d in, out;
  } cases[] = {
      {"translation", CreateTranslationMatrix2d({2, -3}), {1, 1}, {3, -2}},
      {"rotation", CreateRotationMatrix2d(kPi / 2), {1, 0}, {0, 1}},
      {"rotation about far point keeps it", CreateRotationAboutPointMatrix2d(0.3, far), far, far},
      {"rotation about point", CreateRotationAboutPointMatrix2d(kPi, {1, 1}), {2, 1}, {0, 1}},
      {"scale", CreateScaleMatrix2d(2.5), {2, -4}, {5, -10}},
      {"scale about point", CreateScaleAboutPointMatrix2d(2, {1, 1}), {2, 3}, {3, 5}},
      {"mirror in diagonal", CreateMirrorMatrix2d(CreateUnitVector2d({1, 1}), {0, 0}), {2, 0}, {0, 2}},
      {"mirror in y = 1", CreateMirrorMatrix2d({1, 0}, {5, 1}), {3, 4}, {3, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looser than the default because doubles near 1e7 are about 1.9e-9 apart, so 1e-9 would
    // demand an exact match for the far point.
    ExpectPoint(TransformPoint2d(c.matrix, c.in), c.out.x, c.out.y, 1e-8);
  }
}

TEST(VecmathTransforms, ProductInverseAndSingular) {
  const Matrix2d first = CreateRotationMatrix2d(0.7);
  const Matrix2d second = CreateTranslationMatrix2d({10, 0});
  // The right-hand matrix acts first: (1, 0) is rotated and then shifted by 10. In the other order
  // the shift would be rotated as well.
  const Matrix2d both = MultiplyMatrix2d(second, first);
  ExpectPoint(TransformPoint2d(both, {1, 0}), 10 + std::cos(0.7), std::sin(0.7));
  Matrix2d inverse{};
  ASSERT_EQ(InvertMatrix2d(both, &inverse), 0);
  ExpectPoint(TransformPoint2d(inverse, TransformPoint2d(both, {-3, 8})), -3, 8);
  EXPECT_FALSE(IsMatrix2dInvertible(CreateScaleMatrix2d(0.0)));
  EXPECT_EQ(InvertMatrix2d(CreateScaleMatrix2d(0.0), &inverse), 1);
  // The result is brought back to length 1, so scaling by 3 leaves the unit vector as it was.
  const UnitVector2d turned = TransformUnitVector2d(CreateScaleMatrix2d(3), {0, 1});
  EXPECT_NEAR(turned.y, 1.0, 1e-15);
  const Point3d p = TransformPoint3d(SetMatrix3dFromMatrix2d(second), {1, 2, 3});
  EXPECT_EQ(p.x, 11.0);
  EXPECT_EQ(p.z, 3.0);
}

}  // namespace

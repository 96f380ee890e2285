// B-spline evaluation, knot insertion, the piecewise Bezier form and the
// fitting routines, each against an independent form of the same curve:
// Bernstein polynomials, the curve before the change, the points fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "host/curves2d/bezier_span.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_bezier.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/line2d.h"

namespace {

// Evaluation, knot insertion, Bezier conversion and fitting are each compared with a second form
// of the same curve, either at equal parameters or by distance from sampled points. The Cubic
// fixture owns one clamped curve, and its tests make their changes on copies so that curve_ stays
// the reference. At order 4 a curve has four more knots than poles, which sets the array lengths
// filled by hand. The fitting tests go from points to an interpolating curve and from that to an
// approximation, whose deviation is measured against the interpolating curve. Pole and knot
// storage must be released with FreeBspCurve2dData.
constexpr double kPi = std::numbers::pi;

// A clamped cubic with uneven interior knots, far from the origin.
class Cubic : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocBspCurve2dData(&curve_, 7, 4), kCurveOk);
    const Point2d poles[7] = {{0, 0}, {1, 3}, {3, 4}, {4, 1}, {6, -1}, {7, 2}, {9, 2}};
    // The offset puts the coordinates near 1e6, where neighbouring doubles are about 1e-10 apart.
    // Hence the default tolerance of 1e-9 in ExpectSameCurve.
    for (int i = 0; i < 7; ++i) curve_.poles[i] = {kFar + poles[i].x, -kFar + poles[i].y};
    const double knots[11] = {0, 0, 0, 0, 0.2, 0.45, 0.8, 1, 1, 1, 1};
    for (int i = 0; i < 11; ++i) curve_.knots[i] = knots[i];
  }
  void TearDown() override { FreeBspCurve2dData(&curve_); }

  static Point2d At(const BspCurve2d& curve, double t) {
    Point2d p{};
    EXPECT_EQ(EvaluateBspCurve2d(&curve, t, &p), kCurveOk);
    return p;
  }
  // Compares at equal parameters, so a curve of the same shape that is run through at another pace
  // fails too. Steps of 0.005 also land on the interior knots 0.2, 0.45 and 0.8, up to rounding.
  void ExpectSameCurve(const BspCurve2d& other, double tolerance = 1e-9) {
    for (int i = 0; i <= 200; ++i) {
      const double t = i / 200.0;
      EXPECT_LT(GetDistancePoint2d(At(curve_, t), At(other, t)), tolerance) << "at " << t;
    }
  }

  static constexpr double kFar = 1e6;
  BspCurve2d curve_{};
};

TEST(Curves2dBspline, SingleSpanIsTheBernsteinCubic) {
  BspCurve2d curve{};
  ASSERT_EQ(AllocBspCurve2dData(&curve, 4, 4), kCurveOk);
  const Point2d p[4] = {{0, 0}, {1, 2}, {3, 3}, {4, 0}};
  for (int i = 0; i < 4; ++i) curve.poles[i] = p[i];
  // Four equal knots at each end and none between leave one span, on which the basis functions are
  // the Bernstein polynomials.
  for (int i = 0; i < 4; ++i) {
    curve.knots[i] = 0;
    curve.knots[4 + i] = 1;
  }
  for (double t : {0.0, 0.1, 0.5, 0.77, 1.0}) {
    const double s = 1 - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which gives the point (2, 1.875). The row
    // below holds their derivatives by t, which sum to zero.
    const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    const double db[4] = {-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t};
    Point2d expected{0, 0};
    Vector2d slope{0, 0};
    for (int i = 0; i < 4; ++i) {
      expected = expected + b[i] * Vector2d{p[i].x, p[i].y};
      slope = slope + db[i] * Vector2d{p[i].x, p[i].y};
    }
    // Slot 0 takes the point itself and slot k the k-th derivative, so asking for order 2 needs
    // three entries.
    Vector2d d[3];
    ASSERT_EQ(EvaluateBspCurve2dDerivatives(&curve, t, 2, d), kCurveOk);
    EXPECT_NEAR(d[0].x, expected.x, 1e-12);
    EXPECT_NEAR(d[0].y, expected.y, 1e-12);
    EXPECT_NEAR(d[1].x, slope.x, 1e-12);
    EXPECT_NEAR(d[1].y, slope.y, 1e-12);
  }
  int closed = -1;
  ASSERT_EQ(IsClosedBspCurve2d(&curve, &closed), kCurveOk);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(SetPoleBspCurve2d(&curve, 4, {0, 0}), kCurveOutOfRange);
  // A clamped curve starts and ends at its outer poles, so moving the last pole onto the first
  // closes it.
  ASSERT_EQ(SetPoleBspCurve2d(&curve, 3, {0, 0}), kCurveOk);
  ASSERT_EQ(IsClosedBspCurve2d(&curve, &closed), kCurveOk);
  EXPECT_EQ(closed, 1);
  FreeBspCurve2dData(&curve);
}

TEST_F(Cubic, SecondDerivativeMatchesDifferences) {
  const double h = 1e-5;
  for (double t : {0.1, 0.3, 0.6, 0.9}) {
    Vector2d d[3], before[3], after[3];
    EvaluateBspCurve2dDerivatives(&curve_, t, 2, d);
    EvaluateBspCurve2dDerivatives(&curve_, t - h, 1, before);
    EvaluateBspCurve2dDerivatives(&curve_, t + h, 1, after);
    // The first derivative of a cubic is quadratic within a span, and for that a central
    // difference is exact. The probes stay clear of the knots, so what is left is rounding,
    // magnified by the division by 2h.
    EXPECT_NEAR(d[2].x, (after[1].x - before[1].x) / (2 * h), 1e-3);
    EXPECT_NEAR(d[2].y, (after[1].y - before[1].y) / (2 * h), 1e-3);
  }
}

TEST_F(Cubic, KnotInsertionKeepsTheShape) {
  BspCurve2d refined{};
  ASSERT_EQ(CopyBspCurve2dData(&curve_, &refined), kCurveOk);
  ASSERT_EQ(InsertKnotBspCurve2d(&refined, 0.3, 2), kCurveOk);
  ASSERT_EQ(InsertKnotBspCurve2d(&refined, 0.45, 1), kCurveOk);
  // Each inserted knot adds one pole: 7 + 2 + 1.
  EXPECT_EQ(refined.poleCount, 10);
  ExpectSameCurve(refined);
  EXPECT_EQ(InsertKnotBspCurve2d(&refined, 0.3, 2), kCurveInvalidArgument);  // would make 4
  // Knots go in strictly between the ends, so the end parameter itself is refused.
  EXPECT_EQ(InsertKnotBspCurve2d(&refined, 1.0, 1), kCurveOutOfRange);
  FreeBspCurve2dData(&refined);
}

TEST_F(Cubic, SpanPiecesEvaluateAsTheCurve) {
  // Clamped with single, double and triple inner knots (the sweep), and
  // unclamped (span by span): every piece is the curve over its span.
  BspCurve2d doubled{}, unclamped{};
  ASSERT_EQ(CopyBspCurve2dData(&curve_, &doubled), kCurveOk);
  ASSERT_EQ(InsertKnotBspCurve2d(&doubled, 0.3, 2), kCurveOk);
  ASSERT_EQ(InsertKnotBspCurve2d(&doubled, 0.45, 2), kCurveOk);
  ASSERT_EQ(CopyBspCurve2dData(&curve_, &unclamped), kCurveOk);
  // Knots 0 to 10 give a different curve, valid from knots[3] to knots[7], that is over four spans
  // from 3 to 7. It is therefore compared with itself and not with curve_.
  for (int i = 0; i < unclamped.knotCount; ++i) unclamped.knots[i] = i;
  struct Case {
    const char* name;
    const BspCurve2d* curve;
    std::size_t spans;
  } cases[] = {{"single inner knots", &curve_, 4}, {"multiple inner knots", &doubled, 5}, {"unclamped", &unclamped, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BezierSpan> spans = GetBezierSpans(c.curve);
    // Repeated knots enclose empty spans, which yield no piece: the doubled curve has the distinct
    // interior knots 0.2, 0.3, 0.45 and 0.8, hence five pieces.
    ASSERT_EQ(spans.size(), c.spans);
    for (const BezierSpan& span : spans) {
      for (const double s : {0.0, 0.3, 0.8, 1.0}) {
        // The piece's points are relative to span.base, which must be added back. The local s from
        // 0 to 1 maps linearly to the parameters from piece.low to piece.high.
        const Point2d on = span.base + EvaluateBezier(span.piece.points, c.curve->order - 1, s);
        EXPECT_LT(GetDistancePoint2d(on, At(*c.curve, span.piece.low + s * (span.piece.high - span.piece.low))), 1e-9);
      }
    }
  }
  FreeBspCurve2dData(&doubled);
  FreeBspCurve2dData(&unclamped);
}

TEST_F(Cubic, BezierFormEvaluatesAsTheCurveAndConvertsBack) {
  BspCurve2d bezier{};
  // Four cubic pieces with shared end points need 4 * 3 + 1 poles.
  ASSERT_EQ(GetBezierPoleCount(&curve_), 13);
  ASSERT_EQ(AllocBspCurve2dData(&bezier, GetBezierPoleCount(&curve_), curve_.order, curve_.knotCount), kCurveOk);
  ASSERT_EQ(ConvertBspCurve2dToBezier(&curve_, &bezier), kCurveOk);
  EXPECT_EQ(bezier.poleCount, 13);
  ExpectSameCurve(bezier);
  // Every third pole is a node the curve passes through.
  const double nodes[5] = {0, 0.2, 0.45, 0.8, 1};
  for (int i = 0; i < 5; ++i) EXPECT_LT(GetDistancePoint2d(bezier.poles[3 * i], At(curve_, nodes[i])), 1e-9);
  ASSERT_EQ(ConvertBezierToBspCurve2d(&bezier), kCurveOk);
  // The pieces still join as smoothly as the original cubic, so the knots added for the Bezier
  // form can go and the count falls from 13 to 7.
  EXPECT_EQ(bezier.poleCount, 7);
  ExpectSameCurve(bezier);
  FreeBspCurve2dData(&bezier);

  BspCurve2d small{};
  // Room for 8 poles is less than the 13 needed, and the conversion reports this.
  ASSERT_EQ(AllocBspCurve2dData(&small, 8, 4), kCurveOk);
  EXPECT_EQ(ConvertBspCurve2dToBezier(&curve_, &small), kCurveOutOfRange);
  FreeBspCurve2dData(&small);
}

TEST_F(Cubic, BendingAtANodeIsKeptOnTheWayBack) {
  BspCurve2d bezier{};
  ASSERT_EQ(AllocBspCurve2dData(&bezier, GetBezierPoleCount(&curve_), curve_.order), kCurveOk);
  ASSERT_EQ(ConvertBspCurve2dToBezier(&curve_, &bezier), kCurveOk);
  bezier.poles[4].y += 1.0;  // the handle after node 3: a corner there
  BspCurve2d edited{};
  ASSERT_EQ(CopyBspCurve2dData(&bezier, &edited), kCurveOk);
  ASSERT_EQ(ConvertBezierToBspCurve2d(&edited), kCurveOk);
  // The corner at 0.2 needs its repeated knots, so the curve cannot shrink all the way back to 7
  // poles.
  EXPECT_GT(edited.poleCount, 7);
  // The reference is the edited Bezier form, because moving the handle changed the shape from
  // curve_.
  for (int i = 0; i <= 100; ++i) EXPECT_LT(GetDistancePoint2d(At(bezier, i / 100.0), At(edited, i / 100.0)), 1e-6);
  FreeBspCurve2dData(&bezier);
  FreeBspCurve2dData(&edited);
}

TEST(Curves2dBsplineFit, InterpolatesThroughThePoints) {
  struct Case {
    const char* name;
    std::vector<Point2d> points;
    int order;
    // Too few distinct points lower the order: two points asked for at order 4 give a straight
    // curve of order 2.
    int expectedOrder;
    // One pole for each distinct point: five points with one repeated give 4.
    int expectedPoles;
  } cases[] = {
      {"cubic", {{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}, {7, 4}}, 4, 4, 6},
      {"far away", {{1e7, 1e7}, {1e7 + 1, 1e7 + 2}, {1e7 + 3, 1e7 + 3}, {1e7 + 4, 1e7 + 1}}, 4, 4, 4},
      {"polyline", {{0, 0}, {2, 0}, {2, 2}}, 2, 2, 3},
      {"coincident points passed over", {{0, 0}, {1, 1}, {1, 1}, {2, 0}, {3, 1}}, 4, 4, 4},
      {"two points give a line", {{0, 0}, {3, 4}}, 4, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BspCurve2d curve{};
    ASSERT_EQ(CreateBspCurve2dFromPoints(&curve, c.points.data(), static_cast<int>(c.points.size()), c.order),
              kCurveOk);
    EXPECT_EQ(curve.order, c.expectedOrder);
    EXPECT_EQ(curve.poleCount, c.expectedPoles);
    for (const Point2d& p : c.points) {
      double t = 0;
      // The parameter at which the curve reaches a given point is not returned by the fit, so it
      // is found by projection.
      ASSERT_EQ(ProjectPointOnBspCurve2d(&curve, p, &t), kCurveOk);
      Point2d on{};
      EvaluateBspCurve2d(&curve, t, &on);
      EXPECT_LT(GetDistancePoint2d(on, p), 1e-8);
    }
    Point2d first{}, last{};
    EvaluateBspCurve2d(&curve, 0.0, &first);
    EvaluateBspCurve2d(&curve, 1.0, &last);
    // The ends are compared exactly: they must be the given points, not just close to them.
    EXPECT_EQ(first.x, c.points.front().x);
    EXPECT_EQ(last.y, c.points.back().y);
    FreeBspCurve2dData(&curve);
  }
  BspCurve2d curve{};
  const Point2d same[3] = {{1, 1}, {1, 1}, {1, 1}};
  // Only one distinct point remains, and that does not make a curve.
  EXPECT_EQ(CreateBspCurve2dFromPoints(&curve, same, 3, 4), kCurveDegenerate);
}

TEST(Curves2dBsplineFit, StraightSplineMeasuresLikeItsLine) {
  BspCurve2d curve{};
  ASSERT_EQ(AllocBspCurve2dData(&curve, 4, 4), kCurveOk);
  Line2d line{};
  // The sides 3 and 4 give the length 5. Parameter 0.5 must fall on the midpoint (2.5, 3), so the
  // poles must be spread evenly along the line as well as lie on it.
  CreateLine2dFromPoints(&line, {1, 1}, {4, 5});
  ASSERT_EQ(SetBspCurve2dFromLine(&curve, &line), kCurveOk);
  double length = 0;
  ASSERT_EQ(GetLengthBspCurve2d(&curve, &length), kCurveOk);
  EXPECT_NEAR(length, 5.0, 1e-12);
  Point2d mid{};
  EvaluateBspCurve2d(&curve, 0.5, &mid);
  EXPECT_NEAR(mid.x, 2.5, 1e-12);
  EXPECT_NEAR(mid.y, 3.0, 1e-12);
  FreeBspCurve2dData(&curve);
}

TEST(Curves2dBsplineFit, SparseDenseStrokesAndApproximation) {
  // A dense stroke along a circle of radius 10.
  std::vector<Point2d> stroke;
  for (int i = 0; i <= 80; ++i) {
    const double a = 1.5 * kPi * i / 80;
    stroke.push_back({10 * std::cos(a), 10 * std::sin(a)});
  }
  BspCurve2d dense{}, sparse{};
  ASSERT_EQ(CreateBspCurve2dFromPoints(&dense, stroke.data(), 81, 4), kCurveOk);
  // Neighbouring points are about 0.59 apart and points two steps apart about 1.18, so a least
  // spacing of 1.0 keeps indexes 0, 2, up to 80, which makes 41.
  ASSERT_EQ(CreateBspCurve2dFromPointsEx(&sparse, stroke.data(), 81, 4, 1.0), kCurveOk);
  EXPECT_EQ(dense.poleCount, 81);
  EXPECT_EQ(sparse.poleCount, 41);  // every other point is within 1.0 of the one kept
  for (const double tolerance : {1e-2, 1e-4}) {
    SCOPED_TRACE(tolerance);
    BspCurve2d approximation{};
    ASSERT_EQ(ApproximateBspCurve2d(&dense, tolerance, &approximation), kCurveOk);
    EXPECT_LT(approximation.poleCount, dense.poleCount);
    for (int i = 0; i <= 300; ++i) {
      Point2d p{};
      EvaluateBspCurve2d(&dense, i / 300.0, &p);
      const TypedCurve2d typed{&approximation, kCurveKindBspline};
      // Starts above both tolerances, so a result left unwritten would fail the check.
      double distance = 1;
      // Measures to the nearest point of the approximation, so its parameters need not match those
      // of the dense curve.
      ASSERT_EQ(GetDistanceToTypedCurve2d(&typed, p, &distance), kCurveOk);
      EXPECT_LE(distance, tolerance);
    }
    FreeBspCurve2dData(&approximation);
  }
  FreeBspCurve2dData(&dense);
  FreeBspCurve2dData(&sparse);
}

}  // namespace

namespace {

// The largest distance from the source's points to the approximation.
double LargestDistance(const BspCurve2d& source, const BspCurve2d& approximation) {
  // TypedCurve2d holds a pointer to non-const data, hence the cast; the curve is only measured
  // here.
  const TypedCurve2d typed{const_cast<BspCurve2d*>(&approximation), kCurveKindBspline};
  double largest = 0;
  // The stroke below has about 400 spans, so this takes roughly five samples in each.
  for (int i = 0; i <= 2000; ++i) {
    Point2d p{};
    EvaluateBspCurve2d(&source, i / 2000.0, &p);
    double distance = 0;
    EXPECT_EQ(GetDistanceToTypedCurve2d(&typed, p, &distance), kCurveOk);
    largest = std::max(largest, distance);
  }
  return largest;
}

TEST(Curves2dBsplineFit, ApproximationRefinesOnlyWhereTheCurveTurns) {
  // A long calm stroke with one sharp wiggle, and the same with pen noise.
  struct Case {
    const char* name;
    double noise;
    double tolerance;
    bool approximated;  // fewer poles than the source; else the source itself
  } cases[] = {
      {"calm", 0.0, 0.05, true},
      {"noisy", 0.02, 0.05, true},
      {"noise beyond any tolerance", 0.02, 1e-9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point2d> stroke;
    for (int i = 0; i <= 400; ++i) {
      const double x = i * 0.5;
      // The bell factor confines the wiggle to the neighbourhood of x = 120: ten units away it has
      // fallen to about 4e-6, and the rest of the stroke is a gentle slope.
      const double wiggle = 3.0 * std::exp(-(x - 120) * (x - 120) / 8.0) * std::sin(x);
      // The noise changes from point to point by up to 0.02 either way. A tolerance of 0.05 can
      // smooth it over, while 1e-9 would have to follow it.
      stroke.push_back({x, 0.01 * x + wiggle + c.noise * std::sin(i * 2.7)});
    }
    BspCurve2d source{}, approximation{};
    ASSERT_EQ(CreateBspCurve2dFromPoints(&source, stroke.data(), static_cast<int>(stroke.size()), 4), kCurveOk);
    ASSERT_EQ(ApproximateBspCurve2d(&source, c.tolerance, &approximation), kCurveOk);
    // The bound holds in every case, including the one where no poles are saved.
    EXPECT_LE(LargestDistance(source, approximation), c.tolerance);
    if (c.approximated) {
      // The source has 401 poles, so fewer than 100 may remain. Poles spent evenly along the
      // stroke, as densely as the wiggle needs them, would work against this limit.
      EXPECT_LT(approximation.poleCount, source.poleCount / 4);
    } else {
      EXPECT_EQ(approximation.poleCount, source.poleCount);
    }
    FreeBspCurve2dData(&source);
    FreeBspCurve2dData(&approximation);
  }
}

}  // namespace

// Where two B-splines meet, against what is known without the clipping
// search: crossings of finely sampled polylines, crossings placed at knots,
// touching curves and curves that share a stretch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/line2d.h"

namespace {

// Frees the curve's data when it goes out of scope.
struct Spline {
  BspCurve2d curve{};
  Spline() = default;
  // A copy would share the pole and knot arrays, and both destructors would free them.
  Spline(const Spline&) = delete;
  Spline& operator=(const Spline&) = delete;
  ~Spline() { FreeBspCurve2dData(&curve); }
  // The result points into this object and must not outlive it.
  TypedCurve2d Typed() { return {&curve, kCurveKindBspline}; }
  Point2d At(double t) const {
    Point2d p{};
    EvaluateBspCurve2d(&curve, t, &p);
    return p;
  }
};

// Returns void because ASSERT_EQ requires it, so the curve is handed back through the pointer.
void Through(Spline* spline, const std::vector<Point2d>& points) {
  ASSERT_EQ(CreateBspCurve2dFromPoints(&spline->curve, points.data(), static_cast<int>(points.size()), 4), kCurveOk);
}

// The number of poles decides the interior knots: at order 4 there are poles - 4 of them, so 5
// poles give one and 6 give two.
void Straight(Spline* spline, Point2d from, Point2d to, int poles) {
  ASSERT_EQ(AllocBspCurve2dData(&spline->curve, poles, 4), kCurveOk);
  Line2d line{};
  CreateLine2dFromPoints(&line, from, to);
  ASSERT_EQ(SetBspCurve2dFromLine(&spline->curve, &line), kCurveOk);
}

// y = (x - 1)^2 - depth over x in [-1, 3] as one cubic span, opening up
// (sign 1) or down (sign -1).
void Dip(Spline* spline, double depth, double sign) {
  ASSERT_EQ(AllocBspCurve2dData(&spline->curve, 4, 4), kCurveOk);
  // The parabola as a quadratic Bezier. The end tangents at x = -1 and x = 3 have slopes -4 and 4
  // and meet at x = 1, which puts the middle control point at y = -4 - depth.
  const Point2d q0{-1, sign * (4 - depth)}, q1{1, sign * (-4 - depth)}, q2{3, sign * (4 - depth)};
  spline->curve.poles[0] = q0;
  // Raises the degree from two to three without changing the shape: each inner pole is one third
  // of an end point plus two thirds of q1. With depth 0 and sign 1 this pole is (1/3, -4/3).
  spline->curve.poles[1] = {(q0.x + 2 * q1.x) / 3, (q0.y + 2 * q1.y) / 3};
  spline->curve.poles[2] = {(2 * q1.x + q2.x) / 3, (2 * q1.y + q2.y) / 3};
  spline->curve.poles[3] = q2;
  for (int i = 0; i < 4; ++i) {
    spline->curve.knots[i] = 0;
    spline->curve.knots[4 + i] = 1;
  }
}

// The overlap flag comes back as 0 for separate points and 1 for a shared stretch, in which case
// the hits are the two ends of that stretch.
std::vector<CurveIntersection2d> Meet(Spline& a, Spline& b, int* overlap) {
  std::vector<CurveIntersection2d> hits;
  const TypedCurve2d ta = a.Typed(), tb = b.Typed();
  EXPECT_EQ(FindCurveIntersections2d(&ta, &tb, &hits, overlap), kCurveOk);
  return hits;
}

// Every point found lies on both curves at its two parameters.
void ExpectOnBoth(const Spline& a, const Spline& b, const std::vector<CurveIntersection2d>& hits, double within) {
  for (const CurveIntersection2d& hit : hits) {
    EXPECT_LT(GetDistancePoint2d(a.At(hit.paramA), hit.point), within) << hit.paramA;
    EXPECT_LT(GetDistancePoint2d(b.At(hit.paramB), hit.point), within) << hit.paramB;
  }
}

// Crossings of the curves' polylines through n + 1 points each.
int PolylineCrossings(const Spline& a, const Spline& b, int n) {
  std::vector<Point2d> pa, pb;
  for (int i = 0; i <= n; ++i) {
    pa.push_back(a.At(static_cast<double>(i) / n));
    pb.push_back(b.At(static_cast<double>(i) / n));
  }
  // The sign tells on which side of the line from o to p the point q lies.
  const auto side = [](Point2d o, Point2d p, Point2d q) { return CrossVector2d(p - o, q - o); };
  int crossings = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Two segments cross when each has its ends on opposite sides of the other. The comparison
      // is strict, so a sample exactly on the other line, or a mere touch, is not counted; the
      // count suits curves that cross cleanly between samples.
      if (side(pa[i], pa[i + 1], pb[j]) * side(pa[i], pa[i + 1], pb[j + 1]) < 0 &&
          side(pb[j], pb[j + 1], pa[i]) * side(pb[j], pb[j + 1], pa[i + 1]) < 0) {
        ++crossings;
      }
    }
  }
  return crossings;
}

TEST(Curves2dBsplinePair, WavesCrossWhereTheirPolylinesDoAndExactlyOnBoth) {
  Spline zigzag, wave;
  std::vector<Point2d> corners, crests;
  for (int i = 0; i < 12; ++i) corners.push_back({i - 6.0, (i % 3) - 0.5});
  for (int i = 0; i < 10; ++i) crests.push_back({1.4 * i - 6.3, 1.0 + 0.8 * ((i % 2) - 0.5)});
  Through(&zigzag, corners);
  Through(&wave, crests);
  int overlap = -1;
  const std::vector<CurveIntersection2d> hits = Meet(zigzag, wave, &overlap);
  EXPECT_EQ(overlap, 0);
  EXPECT_EQ(static_cast<int>(hits.size()), PolylineCrossings(zigzag, wave, 1500));
  // A fixed number besides the polyline count, so that both methods going wrong alike would still
  // be noticed.
  EXPECT_EQ(hits.size(), 7u);
  ExpectOnBoth(zigzag, wave, hits, 1e-12);
  // Swapping the curves must not lose or double a crossing.
  EXPECT_EQ(Meet(wave, zigzag, &overlap).size(), hits.size());
}

TEST(Curves2dBsplinePair, CrossingAtKnotsOfBothCurvesIsFoundOnce) {
  // An arch with its one interior knot on its axis of symmetry, and a
  // straight curve whose middle knot lies on the arch there.
  Spline arch, post;
  ASSERT_EQ(AllocBspCurve2dData(&arch.curve, 5, 4), kCurveOk);
  const Point2d poles[5] = {{-4, 2}, {-2, -2}, {0, 3}, {2, -2}, {4, 2}};
  const double knots[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  for (int i = 0; i < 5; ++i) arch.curve.poles[i] = poles[i];
  for (int i = 0; i < 9; ++i) arch.curve.knots[i] = knots[i];
  // At the knot the three middle poles weigh 1/4, 1/2 and 1/4, so y = -0.5 + 1.5 - 0.5 = 0.5 and
  // the symmetric x values cancel to 0.
  const Point2d top = arch.At(0.5);
  ASSERT_NEAR(top.x, 0.0, 1e-15);
  struct Case {
    const char* name;
    Point2d from, to;
  } cases[] = {
      {"upright", {top.x, top.y - 3}, {top.x, top.y + 3}},
      {"slanting", {top.x - 2, top.y - 3}, {top.x + 2, top.y + 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spline line;
    // Five poles put the line's single interior knot at its middle, which is the top of the arch.
    // The crossing thus lies on the border of two spans in each curve, and four pairs of spans can
    // find it, yet it must be reported once.
    Straight(&line, c.from, c.to, 5);
    int overlap = -1;
    const std::vector<CurveIntersection2d> hits = Meet(arch, line, &overlap);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(overlap, 0);
    EXPECT_NEAR(hits[0].paramA, 0.5, 1e-12);
    EXPECT_NEAR(hits[0].paramB, 0.5, 1e-12);
    EXPECT_LT(GetDistancePoint2d(hits[0].point, top), 1e-12);
  }
}

TEST(Curves2dBsplinePair, TouchingCurvesMeetOnce) {
  struct Case {
    const char* name;
    double depth;
    double capSign;  // 0: the other curve is the x axis; -1: a cap touching from above
    int expected;
  } cases[] = {
      {"on a straight curve", 0.0, 0, 1},
      {"within tolerance of a straight curve", -5e-7, 0, 1},
      {"just missing a straight curve", -1e-5, 0, 0},
      {"two close crossings", 1e-4, 0, 2},
      {"dip against cap", 0.0, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spline dip, other;
    // The lowest point is (1, -depth). A depth of 1e-4 crosses the axis at x = 0.99 and x = 1.01,
    // which must stay two hits, while a gap of 5e-7 still counts as touching and one of 1e-5 does
    // not.
    Dip(&dip, c.depth, 1);
    if (c.capSign == 0) {
      Straight(&other, {-5, 0}, {5, 0}, 6);
    } else {
      // This curve is y = -(x - 1)^2, which shares just the point (1, 0) with the dip.
      Dip(&other, 0.0, c.capSign);
    }
    int overlap = -1;
    const std::vector<CurveIntersection2d> hits = Meet(dip, other, &overlap);
    EXPECT_EQ(overlap, 0);
    ASSERT_EQ(static_cast<int>(hits.size()), c.expected);
    ExpectOnBoth(dip, other, hits, 1e-6);
    if (c.expected == 1) {
      // Looser in x than in y because the curves are nearly parallel at a touch: a height
      // difference of 1e-6 corresponds to a shift of sqrt(1e-6) = 1e-3 along x.
      EXPECT_NEAR(hits[0].point.x, 1.0, 1e-3);
      EXPECT_NEAR(hits[0].point.y, 0.0, 1e-6);
    }
  }
}

TEST(Curves2dBsplinePair, SharedStretchIsToldByItsEnds) {
  Spline curve;
  std::vector<Point2d> corners;
  for (int i = 0; i < 12; ++i) corners.push_back({i - 6.0, (i % 3) - 0.5});
  Through(&curve, corners);
  // The same shape with other spans, and its first half as a curve of its
  // own (the knot at 0.5 made full, the poles before it kept).
  Spline respanned, half;
  ASSERT_EQ(CopyBspCurve2dData(&curve.curve, &respanned.curve), kCurveOk);
  // Inserted knots split spans and add poles but keep both shape and parameters, so the overlap
  // cannot be recognised by comparing poles or knots.
  for (const double t : {0.13, 0.41, 0.77}) ASSERT_EQ(InsertKnotBspCurve2d(&respanned.curve, t, 1), kCurveOk);
  BspCurve2d split{};
  ASSERT_EQ(CopyBspCurve2dData(&curve.curve, &split), kCurveOk);
  // Three knots at 0.5 make a cubic pass through a pole there, so the poles up to that one
  // describe the first half alone.
  ASSERT_EQ(InsertKnotBspCurve2d(&split, 0.5, 3), kCurveOk);
  // Ends as the number of knots below 0.5, which is also the pole count of the first half: its
  // knots are these plus four at 0.5, and that is poles + order.
  int first = 0;
  while (split.knots[first] < 0.5) ++first;
  ASSERT_EQ(AllocBspCurve2dData(&half.curve, first, 4), kCurveOk);
  for (int i = 0; i < first; ++i) half.curve.poles[i] = split.poles[i];
  // The split curve has just three knots at 0.5. The fourth one copied is the next larger knot,
  // and min pulls it down to 0.5 to complete the clamped end.
  for (int i = 0; i < first + 4; ++i) half.curve.knots[i] = std::min(split.knots[i], 0.5);
  FreeBspCurve2dData(&split);

  struct Case {
    const char* name;
    Spline* other;
    Point2d start, end;
  } cases[] = {
      {"the same curve", &curve, curve.At(0.0), curve.At(1.0)},
      {"the same shape on other spans", &respanned, curve.At(0.0), curve.At(1.0)},
      {"its first half", &half, curve.At(0.0), curve.At(0.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int overlap = -1;
    const std::vector<CurveIntersection2d> hits = Meet(curve, *c.other, &overlap);
    EXPECT_EQ(overlap, 1);
    ASSERT_EQ(hits.size(), 2u);
    // The ends come in the order of the first curve's parameter, so hits[0] is the start of the
    // stretch.
    EXPECT_LT(GetDistancePoint2d(hits[0].point, c.start), 1e-7);
    EXPECT_LT(GetDistancePoint2d(hits[1].point, c.end), 1e-7);
    ExpectOnBoth(curve, *c.other, hits, 1e-7);
  }
}

}  // namespace

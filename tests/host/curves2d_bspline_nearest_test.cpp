// The nearest point of B-splines against brute force, over curves of several
// orders with uneven knots and probes all around them: the search prunes
// spans by bounds, and a wrong bound would lose the nearest point.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/typed_curve.h"

namespace {

double BruteDistance(const TypedCurve2d& curve, Point2d q) {
  double low = 0, high = 0;
  GetParameterRangeTypedCurve2d(&curve, &low, &high);
  double best = 1e300;
  for (int i = 0; i <= 40000; ++i) {
    Point2d p{};
    EvaluateTypedCurve2d(&curve, low + (high - low) * i / 40000, &p);
    best = std::min(best, GetDistancePoint2d(p, q));
  }
  return best;
}

TEST(BsplineNearestPoint, NoNearerPointIsMissedAtAnyOrder) {
  std::vector<Point2d> through;
  for (int i = 0; i < 12; ++i) through.push_back(Point2d{i - 6.0 + 0.3 * (i % 2), (i % 3) - 0.5});
  for (const int order : {3, 4, 5}) {
    BspCurve2d spline{};
    ASSERT_EQ(CreateBspCurve2dFromPoints(&spline, through.data(), static_cast<int>(through.size()), order), 0);
    const TypedCurve2d curve{&spline, kCurveKindBspline};
    for (double x = -8; x <= 7; x += 0.75) {
      for (double y = -3; y <= 3.5; y += 0.8) {
        const Point2d q{x, y};
        Point2d nearest{};
        double param = 0;
        ASSERT_EQ(GetNearestPointOnTypedCurve2d(&curve, q, &nearest, &param), kCurveOk);
        Point2d evaluated{};
        ASSERT_EQ(EvaluateTypedCurve2d(&curve, param, &evaluated), kCurveOk);
        EXPECT_NEAR(GetDistancePoint2d(evaluated, nearest), 0.0, 1e-12) << "order " << order;
        const double brute = BruteDistance(curve, q);
        EXPECT_LE(GetDistancePoint2d(nearest, q), brute + 1e-12) << "order " << order << " at " << x << ", " << y;
      }
    }
    FreeBspCurve2dData(&spline);
  }
}

// Asked only about points within a distance, the search answers as the full
// one wherever the curve comes that near, and elsewhere with a point of the
// curve farther than the distance.
TEST(BsplineNearestPoint, ASearchWithinADistanceAgreesWhereTheCurveComesThatNear) {
  std::vector<Point2d> through;
  for (int i = 0; i < 12; ++i) through.push_back(Point2d{i - 6.0 + 0.3 * (i % 2), (i % 3) - 0.5});
  BspCurve2d spline{};
  ASSERT_EQ(CreateBspCurve2dFromPoints(&spline, through.data(), static_cast<int>(through.size()), 4), 0);
  const TypedCurve2d curve{&spline, kCurveKindBspline};
  for (const double within : {0.05, 0.4, 2.0}) {
    for (double x = -8; x <= 7; x += 0.75) {
      for (double y = -3; y <= 3.5; y += 0.8) {
        const Point2d q{x, y};
        Point2d full{};
        Point2d near{};
        double param = 0;
        ASSERT_EQ(GetNearestPointOnTypedCurve2d(&curve, q, &full, nullptr), kCurveOk);
        ASSERT_EQ(GetNearestPointWithinTypedCurve2d(&curve, q, within, &near, &param), kCurveOk);
        Point2d evaluated{};
        ASSERT_EQ(EvaluateTypedCurve2d(&curve, param, &evaluated), kCurveOk);
        EXPECT_NEAR(GetDistancePoint2d(evaluated, near), 0.0, 1e-12);
        if (GetDistancePoint2d(full, q) <= within) {
          EXPECT_NEAR(GetDistancePoint2d(near, q), GetDistancePoint2d(full, q), 1e-12) << x << ", " << y;
        } else {
          EXPECT_GT(GetDistancePoint2d(near, q), within) << x << ", " << y;
        }
      }
    }
  }
  FreeBspCurve2dData(&spline);
}

TEST(BsplineNearestPoint, FarFromTheOriginThePointIsAsPrecise) {
  const Point2d far{1e6, -2e6};
  std::vector<Point2d> through;
  for (int i = 0; i < 8; ++i) through.push_back(Point2d{far.x + i, far.y + (i % 2)});
  BspCurve2d spline{};
  ASSERT_EQ(CreateBspCurve2dFromPoints(&spline, through.data(), static_cast<int>(through.size()), 4), 0);
  const TypedCurve2d curve{&spline, kCurveKindBspline};
  // A point on the curve is its own nearest point.
  Point2d on{};
  double low = 0, high = 0;
  GetParameterRangeTypedCurve2d(&curve, &low, &high);
  ASSERT_EQ(EvaluateTypedCurve2d(&curve, low + 0.37 * (high - low), &on), kCurveOk);
  Point2d nearest{};
  double param = 0;
  ASSERT_EQ(GetNearestPointOnTypedCurve2d(&curve, on, &nearest, &param), kCurveOk);
  EXPECT_LT(GetDistancePoint2d(nearest, on), 1e-7);
  FreeBspCurve2dData(&spline);
}

}  // namespace

// The B-spline fitter takes every point of a stroke: on strokes where
// passing over crowded points would leave many out (a slow hand, a pause
// mid-stroke) the curve is the one that all the points give. Passing over
// points closer than 3 pixels moved such curves by 1 to 1.6 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "tests/framework/hand_strokes.h"
#include "tests/framework/strokes_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The fitter's computation over every point, as it runs without thinning.
BspCurve2d FitEveryPoint(const std::vector<Point2d>& world, bool extended) {
  const int count = static_cast<int>(world.size());
  BspCurve2d through{};
  double length = 0.0;
  EXPECT_EQ(CreateBspCurve2dFromPoints(&through, world.data(), count, 4), 0);
  EXPECT_EQ(GetLengthBspCurve2d(&through, &length), 0);
  FreeBspCurve2dData(&through);
  const double spacing = length / count;
  EXPECT_EQ(extended ? CreateBspCurve2dFromPointsEx(&through, world.data(), count, 4, spacing)
                     : CreateBspCurve2dFromPoints(&through, world.data(), count, 4),
            0);
  BspCurve2d smooth{};
  EXPECT_EQ(ApproximateBspCurve2d(&through, spacing, &smooth), 0);
  FreeBspCurve2dData(&through);
  return smooth;
}

// The farthest a point of either curve lies from the other.
double Apart(const BspCurve2d* a, const BspCurve2d* b) {
  double farthest = 0.0;
  for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    const TypedCurve2d other{const_cast<BspCurve2d*>(to), kCurveKindBspline};
    const double first = from->knots[from->order - 1];
    const double last = from->knots[from->poleCount];
    for (int i = 0; i <= 400; ++i) {
      Point2d p{};
      EvaluateBspCurve2d(from, first + (last - first) * i / 400, &p);
      double distance = 0.0;
      GetDistanceToTypedCurve2d(&other, p, &distance);
      farthest = std::max(farthest, distance);
    }
  }
  return farthest;
}

// A wave drawn slowly: a point at nearly every pixel, each shaken by up to a
// pixel; `pause` points bunched where the hand rests half-way.
std::vector<ViewPoint> SlowWave(std::uint64_t seed, double step, int pause) {
  SeededRandom random(seed);
  std::vector<ViewPoint> points;
  const auto add = [&](Point2d p) {
    const ViewPoint pixel{static_cast<LONG>(std::lround(p.x + random.Between(-1.0, 1.0))),
                          static_cast<LONG>(std::lround(p.y + random.Between(-1.0, 1.0)))};
    if (points.empty() || !(points.back() == pixel)) points.push_back(pixel);
  };
  for (double x = 0.0; x <= 500.0; x += step) {
    const Point2d p{150.0 + x, 300.0 + 90.0 * std::sin(2.0 * kPi * x / 500.0)};
    add(p);
    if (std::abs(x - 250.0) < step / 2) {
      for (int i = 0; i < pause; ++i) add(p);
    }
  }
  return points;
}

TEST_F(StrokesTest, CrowdedPointsGiveTheCurveOfEveryPoint) {
  struct Case {
    const char* meaning;
    double step;
    int pause;
  };
  const Case cases[] = {{"a point every pixel", 1.0, 0}, {"two points a pixel", 0.5, 0},
                        {"a pause half-way", 2.0, 300}};
  for (const Case& c : cases) {
    for (const int options : {4, 20}) {
      const std::string what = std::string(c.meaning) + " options " + std::to_string(options);
      const std::vector<ViewPoint> points = SlowWave(7, c.step, c.pause);
      RecognizedCurveList curves;
      ASSERT_EQ(Recognize(points, kStrokeBspline, options, &curves), 1) << what;
      ASSERT_EQ(curves.size(), 1u) << what;
      ASSERT_EQ(curves[0].kind, kStrokeBspline) << what;
      std::vector<Point2d> world;
      for (const ViewPoint& p : points) world.push_back(World(ToPoint2d(p)));
      BspCurve2d full = FitEveryPoint(world, (options & kStrokeExtendedInterpolation) != 0);
      EXPECT_LT(Apart(static_cast<const BspCurve2d*>(curves[0].curve), &full), 1e-6) << what;
      FreeBspCurve2dData(&full);
    }
  }
}

}  // namespace

// Cost of the curve queries commands make on every pointer move: nearest
// points and intersections, for lines, arcs, ellipses and B-splines; and of
// the B-spline approximation a stroke's fit makes on release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

namespace {

// One curve of each kind, crossing the probe line y = 1 near the origin.
struct Curves {
  Line2d line{};
  Arc2d arc{};
  Ellipse2d ellipse{};
  BspCurve2d spline{};
  Curves() {
    CreateLine2dFromPoints(&line, Point2d{-10, -10}, Point2d{10, 10});
    CreateArc2dThroughPoints(&arc, Point2d{5, 0}, Point2d{-5, 0}, Point2d{0, 5});
    CreateEllipse2d(&ellipse, Point2d{0, 0}, 12, 6, 0.3);
    std::vector<Point2d> points;
    for (int i = 0; i < 12; ++i) points.push_back(Point2d{i - 6.0, (i % 3) - 0.5});
    CreateBspCurve2dFromPoints(&spline, points.data(), static_cast<int>(points.size()), 4);
  }
  ~Curves() { FreeBspCurve2dData(&spline); }
  Curves(const Curves&) = delete;
  Curves& operator=(const Curves&) = delete;

  TypedCurve2d Of(int kind) {
    switch (kind) {
      case 0:
        return {&line, kCurveKindLine};
      case 1:
        return {&arc, kCurveKindArc};
      case 2:
        return {&ellipse, kCurveKindEllipse};
      default:
        return {&spline, kCurveKindBspline};
    }
  }
};

const char* const kKindNames[] = {"line", "arc", "ellipse", "bspline"};

void NearestPoint(benchmark::State& state) {
  Curves curves;
  const TypedCurve2d curve = curves.Of(static_cast<int>(state.range(0)));
  state.SetLabel(kKindNames[state.range(0)]);
  Point2d nearest{};
  double param = 0;
  double x = 0;
  for (auto _ : state) {
    x = x > 3 ? -3 : x + 0.01;
    benchmark::DoNotOptimize(GetNearestPointOnTypedCurve2d(&curve, Point2d{x, 2.5}, &nearest, &param));
  }
}

void IntersectWithLine(benchmark::State& state) {
  Curves curves;
  const TypedCurve2d curve = curves.Of(static_cast<int>(state.range(0)));
  state.SetLabel(kKindNames[state.range(0)]);
  Line2d probe{};
  CreateLine2dFromPoints(&probe, Point2d{-20, 1}, Point2d{20, 1.2});
  const TypedCurve2d line{&probe, kCurveKindLine};
  std::vector<CurveIntersection2d> found;
  int overlap = 0;
  for (auto _ : state) {
    found.clear();
    benchmark::DoNotOptimize(FindCurveIntersections2d(&curve, &line, &found, &overlap));
  }
}

// Each kind against a second B-spline, a wave across the first one: the
// free-form pair has no implicit form to lean on.
void IntersectWithBspline(benchmark::State& state) {
  Curves curves;
  const TypedCurve2d curve = curves.Of(static_cast<int>(state.range(0)));
  state.SetLabel(kKindNames[state.range(0)]);
  std::vector<Point2d> through;
  for (int i = 0; i < 10; ++i) through.push_back(Point2d{1.4 * i - 6.3, 1.0 + 0.8 * ((i % 2) - 0.5)});
  BspCurve2d wave{};
  CreateBspCurve2dFromPoints(&wave, through.data(), static_cast<int>(through.size()), 4);
  const TypedCurve2d other{&wave, kCurveKindBspline};
  std::vector<CurveIntersection2d> found;
  int overlap = 0;
  for (auto _ : state) {
    found.clear();
    benchmark::DoNotOptimize(FindCurveIntersections2d(&curve, &other, &found, &overlap));
  }
  FreeBspCurve2dData(&wave);
}

// An ellipse and the B-spline against a second ellipse crossing the first:
// the pair of conics is the yardstick the free-form pairs are held to.
void IntersectWithEllipse(benchmark::State& state) {
  Curves curves;
  const TypedCurve2d curve = curves.Of(static_cast<int>(state.range(0)));
  state.SetLabel(kKindNames[state.range(0)]);
  Ellipse2d crossing{};
  CreateEllipse2d(&crossing, Point2d{1, 1}, 10, 4, -0.5);
  const TypedCurve2d other{&crossing, kCurveKindEllipse};
  std::vector<CurveIntersection2d> found;
  int overlap = 0;
  for (auto _ : state) {
    found.clear();
    benchmark::DoNotOptimize(FindCurveIntersections2d(&curve, &other, &found, &overlap));
  }
}

// Smoothing a stroke's interpolating curve within its point spacing, as the
// stroke fitter does, by the number of points through which it was made.
void ApproximateStroke(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Point2d> stroke;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / (count - 1);
    stroke.push_back(Point2d{300 * t, 75 * std::sin(6.283185307179586 * t) + 0.5 * std::sin(37 * t)});
  }
  BspCurve2d through{};
  CreateBspCurve2dFromPoints(&through, stroke.data(), count, 4);
  double length = 0;
  GetLengthBspCurve2d(&through, &length);
  for (auto _ : state) {
    BspCurve2d smooth{};
    benchmark::DoNotOptimize(ApproximateBspCurve2d(&through, length / count, &smooth));
    FreeBspCurve2dData(&smooth);
  }
  state.SetComplexityN(count);
  FreeBspCurve2dData(&through);
}

BENCHMARK(NearestPoint)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(IntersectWithLine)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(IntersectWithBspline)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(IntersectWithEllipse)->DenseRange(2, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApproximateStroke)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of recognising a free-hand stroke on release, by the number of points
// the stroke holds: a chain that goes through the segmentation (the costly
// path), a circle and a rectangle found whole, and a B-spline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/strokes/recognize_stroke.h"
#include "host/application/application.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A shape sampled with `count` points: denser sampling of the same shape,
// so that a longer stroke is a slower hand, not a larger drawing.
std::vector<ViewPoint> Sample(int count, Point2d (*shape)(double)) {
  std::vector<ViewPoint> points;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / (count - 1);
    const Point2d p = shape(t);
    // A slow wobble of about a pixel, the same for every density.
    const double wobble = std::sin(t * 37.0) * 1.0;
    points.push_back(ViewPoint{static_cast<LONG>(std::lround(p.x + wobble)), static_cast<LONG>(std::lround(p.y))});
  }
  return points;
}

// Down, round a half circle, up, and a step to the right: lines and arcs.
Point2d Chain(double t) {
  if (t < 0.3) return Point2d{150, 100 + t / 0.3 * 250};
  if (t < 0.6) {
    const double a = kPi - (t - 0.3) / 0.3 * kPi;
    return Point2d{250 + 100 * std::cos(a), 350 + 100 * std::sin(a)};
  }
  if (t < 0.8) return Point2d{350, 350 - (t - 0.6) / 0.2 * 250};
  return Point2d{350 + (t - 0.8) / 0.2 * 300, 100};
}

Point2d Circle(double t) { return Point2d{400 + 200 * std::cos(t * 2 * kPi), 300 + 200 * std::sin(t * 2 * kPi)}; }

Point2d Rectangle(double t) {
  const Point2d corners[5] = {{200, 150}, {600, 150}, {600, 450}, {200, 450}, {200, 150}};
  const double along = t * 4;
  const int side = std::min(3, static_cast<int>(along));
  return InterpolatePoint2d(corners[side], corners[side + 1], along - side);
}

Point2d SCurve(double t) { return Point2d{100 + 600 * t, 300 + 150 * std::sin(t * 2 * kPi)}; }

void Recognise(benchmark::State& state, Point2d (*shape)(double), int wanted, int options) {
  host::ComPtr<host::Application> application = host::Application::Start(host::ViewWindow{800, 600, 0.5, 0, 0});
  auto* view = static_cast<IZViewGraphics*>(&application->view());
  const std::vector<ViewPoint> points = Sample(static_cast<int>(state.range(0)), shape);
  for (auto _ : state) {
    RecognizedCurveList curves;
    benchmark::DoNotOptimize(
        RecognizeStroke(points.data(), static_cast<int>(points.size()), wanted, options, &curves, view));
    if (curves.empty()) state.SkipWithError("nothing recognised");
  }
  state.SetComplexityN(state.range(0));
  application->Shutdown();
}

constexpr int kFreeForm = kStrokeLine | kStrokeArc | kStrokeRectangle | kStrokeCircle;

void BM_RecogniseChain(benchmark::State& state) { Recognise(state, Chain, kFreeForm, 14); }
void BM_RecogniseCircle(benchmark::State& state) { Recognise(state, Circle, kFreeForm, 14); }
void BM_RecogniseRectangle(benchmark::State& state) { Recognise(state, Rectangle, kFreeForm, 14); }
void BM_RecogniseBspline(benchmark::State& state) { Recognise(state, SCurve, kStrokeBspline, 20); }

BENCHMARK(BM_RecogniseChain)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecogniseCircle)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecogniseRectangle)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecogniseBspline)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

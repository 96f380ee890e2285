// Cost of one pointer move with inference as a placement command runs it
// (panel erased, locate and highlight, infer and snap, solve of the line
// being placed, relationship graphics, panel shown) in drawings of a hundred
// to ten thousand lines.
#include <benchmark/benchmark.h>

#include "framework/create/create_elements.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/locate/view_conversions.h"
#include "host/application/application.h"
#include "host/curves2d/line2d.h"

namespace {

using host::ComPtr;

ComPtr<IUnknown> FileLine(Point2d start, Point2d end) {
  Line2d line{};
  CreateLine2dFromPoints(&line, start, end);
  IUnknown* element = nullptr;
  HCreateLine2d(nullptr, &line, nullptr, &element, 0);
  return ComPtr<IUnknown>::Adopt(element);
}

void PointerMoveWithInference(benchmark::State& state) {
  auto application = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
  // Rows of ten short lines, ten millimetres apart, most of them off the view.
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const Point2d start{10.0 * (i % 10), 10.0 * (i / 10)};
    FileLine(start, {start.x + 6.0, start.y + 3.0});
  }
  {
    SkSMHelper helper;
    helper.Initialize();
    SkConstraintCollector collector;
    // The line being placed, from a fixed start with its length locked so
    // that its end can reach the grid line's end the pointer wanders around.
    auto dynamic = FileLine({18.0, 23.0}, {25.0, 23.0});
    helper.Reset();
    helper.SetDynamicElement(dynamic.Get());
    LONG id = 0;
    helper.AddRelationOn(kRelationFix, dynamic.Get(), 0, &id);
    helper.AddValueRelationOn(kRelationLength, dynamic.Get(), -1, 8.0, &id);

    IUnknown* view = application->view().Unknown();
    int step = 0;
    int related = 0;  // moves that ended with a relationship, to show the work was done
    for (auto _ : state) {
      // The pointer wanders around the end of a line of the grid.
      Point2d world{26.0 + 0.05 * (step % 7), 23.0 + 0.05 * (step % 5)};
      ++step;
      ViewPoint pixel{};
      ConvertWorldToViewQI(view, &world, &pixel);
      helper.EraseIndicators();
      helper.LocateAt(view, pixel.x, pixel.y, 0);
      helper.UpdateAtPoint(view, nullptr, &world, &collector, 1);
      helper.DrawRelationshipGraphics(view);
      helper.ShowIndicators(view);
      LONG first = 0;
      collector.GetTypeCodes(&first, nullptr);
      related += first != ConstraintCollector::kNoRelationship ? 1 : 0;
      benchmark::DoNotOptimize(world);
    }
    state.counters["related"] = benchmark::Counter(related, benchmark::Counter::kAvgIterations);
    helper.Reset();
    collector.Clear();
  }
  application->Shutdown();
}
BENCHMARK(PointerMoveWithInference)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of the re-solve after one element of a sketch with a thousand
// relationships is dragged: only the relationships connected to it are
// solved. The whole sketch's re-solve is measured beside it for comparison.
#include <benchmark/benchmark.h>

#include "host/application/application.h"
#include "host/elements/line_element.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"

namespace {

using host::ComPtr;

constexpr int kSquares = 200;  // five relationships each: four corners and one horizontal side

// Squares stand 20 to a row, 20 apart with sides of 10, so no two of them touch and no
// relationship joins one to another. Square 45, for example, has its first corner at x = 100, y =
// 40.
struct Sketch {
  ComPtr<host::Application> application = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
  std::vector<host::LineElement*> lines;

  Sketch() {
    host::Document& document = application->document();
    IUnknown* group = document.Unknown();
    for (int i = 0; i < kSquares; ++i) {
      const double x = 20.0 * (i % 20);
      const double y = 20.0 * (i / 20);
      const Point2d corners[4] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
      host::LineElement* sides[4];
      for (int side = 0; side < 4; ++side) {
        auto line = host::LineElement::Create();
        line->SetStartPoint(corners[side].x, corners[side].y);
        line->SetEndPoint(corners[(side + 1) % 4].x, corners[(side + 1) % 4].y);
        document.AddObject(line->Unknown(), nullptr, nullptr, nullptr);
        sides[side] = line.Get();
        // Only a raw pointer is kept. The local line gives up its reference at the end of this
        // pass, so the pointer is good only while the document holds the object.
        lines.push_back(line.Get());
      }
      for (int side = 0; side < 4; ++side) {
        // Ties the end of one side to the start of the next. Side 3 wraps round to side 0, which
        // closes the square.
        CreateKeyPointOnRelation(sides[side]->Unknown(), 1, sides[(side + 1) % 4]->Unknown(), 0, group, nullptr);
      }
      CreateHorizontalRelation(sides[0]->Unknown(), group, nullptr);
    }
  }
  // The body runs before the members are destroyed, so the application pointer is still held
  // during the shutdown.
  ~Sketch() { application->Shutdown(); }
};

void BM_ResolveAfterDraggingOneLine(benchmark::State& state) {
  Sketch sketch;
  // Index 400 is the first side of square 100, the side that carries the horizontal relationship.
  host::LineElement* dragged = sketch.lines[4 * (kSquares / 2)];
  double offset = 0.0;
  for (auto _ : state) {
    // Goes 0.25, 0.5 and so on to 5.25, then back to 0, so no two passes in a row set the same
    // start point.
    offset = offset > 5.0 ? 0.0 : offset + 0.25;
    dragged->SetStartPoint(200.0 + offset, 100.0 + offset);
    const host::SolveOutcome outcome = host::ResolveAfterDrag(sketch.application->document(), dragged->Unknown());
    benchmark::DoNotOptimize(outcome.solved);
  }
  state.counters["relationships"] = static_cast<double>(host::RelationshipsIn(sketch.application->document()).size());
}
BENCHMARK(BM_ResolveAfterDraggingOneLine)->Unit(benchmark::kMicrosecond);

void BM_ResolveWholeSketch(benchmark::State& state) {
  Sketch sketch;
  for (auto _ : state) benchmark::DoNotOptimize(host::ResolveDocument(sketch.application->document()).solved);
}
BENCHMARK(BM_ResolveWholeSketch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

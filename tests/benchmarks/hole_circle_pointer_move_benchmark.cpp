// One pointer move of the hole circle command in a hole feature's profile
// window holding 1,000 hole circles: the inference at the pointer and the
// following circle moved and drawn.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

constexpr int kHoleCircles = 1000;

void BM_HoleCirclePointerMove(benchmark::State& state) {
  // Rows of hole circles 15 mm apart, most of them off the view.
  std::string setup = "view 800 600 0.1 -10 -10\nfeature 3 top\ninvoke document HoleCircles as h\n";
  for (int i = 0; i < kHoleCircles; ++i) {
    setup += "invoke h Add " + std::to_string(15.0 * (i % 40)) + " " + std::to_string(-15.0 * (i / 40)) + "\n";
  }
  setup += "run PlaceHoleCircle_Command\nmove 20 20\n";
  const nlohmann::json empty = {{"format", "sketch-document/1"}, {"elements", nlohmann::json::array()}};
  TimePointerMoves(state, empty, setup, "move 22.5 27.5", "move 23 28");
}
BENCHMARK(BM_HoleCirclePointerMove)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();

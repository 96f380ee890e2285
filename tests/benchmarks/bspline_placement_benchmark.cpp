// One pointer move of the B-spline command with 50 points clicked, in a
// document of many lines: inference at the moving point, the curve rebuilt
// through all the points and shown.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

void BM_BsplineMovingPointAfter50Clicks(benchmark::State& state) {
  std::string setup = "view 800 600 0.1 -20 -20\nrun BspCurve_Command\n";
  for (int i = 0; i < 50; ++i) {
    const std::string at = std::to_string(1.0 * i) + " " + std::to_string(i % 2 == 0 ? 10.0 : 14.0) + "\n";
    setup += "move " + at + "click " + at;
  }
  PointerMove(state, setup, 52.0, 20.0);
}

}  // namespace

BENCHMARK(BM_BsplineMovingPointAfter50Clicks)->Arg(10000)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

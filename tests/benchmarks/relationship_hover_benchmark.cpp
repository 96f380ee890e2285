// One hover move of a relationship command among many lines: the parallel
// command's highlight of the line under the pointer, and the
// horizontal/vertical command's key-point inference with it.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

constexpr const char* kView = "view 800 600 0.1 -20 -20\n";

// Along the first line, (0, 0) to (10, 0), which stays lit.
void BM_ParallelHover(benchmark::State& state) {
  PointerMove(state, std::string(kView) + "run Prl_Command\nmove 4 0\n", 5.0, -0.2);
}

// Around its end (10, 0): the key point stays offered.
void BM_HorizontalVerticalHover(benchmark::State& state) {
  PointerMove(state, std::string(kView) + "run Hrz_Command\nmove 9 0\n", 9.7, -0.2);
}

}  // namespace

BENCHMARK(BM_ParallelHover)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorizontalVerticalHover)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

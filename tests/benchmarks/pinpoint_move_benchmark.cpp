// One pointer move of the line command with the pinpoint aid on: the
// inference offers the target and its turned axes beside everything else.
#include <benchmark/benchmark.h>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

void BM_LineMoveWithPinpoint(benchmark::State& state) {
  PointerMove(state,
              "view 800 600 0.5 0 0\nrun Drafting_Machine\nmove 150 120\nclick 150 120\nkeyin 1127 30\n"
              "run Line_Command\nmove 100 100\nclick 100 100\n",
              230, 170);
}

}  // namespace

BENCHMARK(BM_LineMoveWithPinpoint)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

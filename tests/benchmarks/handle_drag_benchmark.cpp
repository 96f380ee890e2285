// One step of a handle drag with the select tool, in documents of many
// lines: the selected line's end follows the pointer through the inference,
// the associations are recomputed and the handles drawn again.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

void BM_HandleDragStep(benchmark::State& state) {
  PointerMove(state,
              "view 800 600 0.1 -20 -20\nrun NWArrow2d_Command\n"
              "move 5 0\nclick 5 0\ndown 10 0\nmove 12 2\nmove 14 4\n",
              16.0, 6.0);
}

}  // namespace

BENCHMARK(BM_HandleDragStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The modify command's two figures over a large selection of lines: a
// selection change until the ribbon shows the values the lines share, and a
// value keyed in until every line has it, each as the host program runs it.
#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

constexpr const char* kSetup = "view 800 600 0.5 0 0\nrun NWArrow2d_Command\n";

// The lines from id `first` on; all but line 1 share length and angle.
std::string SelectLines(int first, int count) {
  std::string statement = "select";
  for (int id = first; id < first + count; ++id) statement += " " + std::to_string(id);
  return statement;
}

void SelectionChange(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TimePointerMoves(state, DocumentOfLines(count + 2), kSetup, SelectLines(2, count), SelectLines(3, count));
}

void KeyedLength(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TimePointerMoves(state, DocumentOfLines(count + 1), std::string(kSetup) + SelectLines(2, count) + "\n",
                   "keyin 1008 5", "keyin 1008 7");
}

}  // namespace

BENCHMARK(SelectionChange)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(KeyedLength)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_MAIN();

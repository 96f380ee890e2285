// One character typed into a text of 10,000 characters being edited in
// place, among 10,000 other elements: the `type` statement as the host
// program runs it, from the character message to the idle after it.
#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

void TypedCharacter(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string setup = "view 800 600 0.5 0 0\nrun Text_Command\nmove 10 10\ndrag 10 10 200 20\ntype " +
                            std::string(static_cast<std::size_t>(count), 'x') + "\n";
  TimePointerMoves(state, DocumentOfLines(count), setup, "type a", "type b");
}

}  // namespace

BENCHMARK(TypedCharacter)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_MAIN();

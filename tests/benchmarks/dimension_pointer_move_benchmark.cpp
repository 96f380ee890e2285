// One pointer move of the distance dimension command in a document of many
// lines: while the dimension follows the pointer (placed and recomputed at
// every move), and a hover at the first step over a line it could take.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

// The lines, with one more, (0, 5)-(10, 5), parallel to the first.
nlohmann::json DocumentWithParallelLines(int count) {
  nlohmann::json document = DocumentOfLines(count);
  document["elements"].push_back({{"id", count + 1},
                                  {"kind", "line"},
                                  {"owner", 0},
                                  {"geometry", {{"start", {0.0, 5.0}}, {"end", {10.0, 5.0}}}},
                                  {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
  document["nextId"] = count + 2;
  return document;
}

constexpr const char* kStart = "view 400 300 0.05 -2 -2\nrun Dim_Distance_Command\n";

void BM_DimensionFollowingPointer(benchmark::State& state) {
  const std::string setup = std::string(kStart) + "move 5 0\nclick 5 0\nmove 5 5\nclick 5 5\nmove 14 2.5\n";
  TimePointerMoves(state, DocumentWithParallelLines(static_cast<int>(state.range(0))), setup, "move 15 2.5",
                   "move 15.5 3");
}

void BM_DimensionHoverAtFirstStep(benchmark::State& state) {
  TimePointerMoves(state, DocumentWithParallelLines(static_cast<int>(state.range(0))), kStart, "move 4 0.1",
                   "move 6 0.2");
}

}  // namespace

BENCHMARK(BM_DimensionFollowingPointer)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DimensionHoverAtFirstStep)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

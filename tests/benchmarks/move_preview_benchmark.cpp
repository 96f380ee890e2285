// One preview pointer move of the move command with every line of a large
// document selected: the working copies follow the pointer by one
// incremental transform each, so the cost grows with the count alone.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

// A square grid of unit-long horizontal lines, one a unit apart.
nlohmann::json GridOfLines(int count) {
  nlohmann::json elements = nlohmann::json::array();
  const int side = 100;
  for (int i = 0; i < count; ++i) {
    const double x = 2.0 * (i % side), y = 2.0 * (i / side);
    elements.push_back({{"id", i + 1},
                        {"kind", "line"},
                        {"owner", 0},
                        {"geometry", {{"start", {x, y}}, {"end", {x + 1.0, y}}}},
                        {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
  }
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", count + 1}};
}

void BM_MovePreviewPointerMove(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string select = "select";
  for (int id = 1; id <= count; ++id) select += " " + std::to_string(id);
  const std::string setup = "view 800 600 0.5 -10 -10\n" + select + "\nrun Move_Command\nmove -5 -5\nclick -5 -5\n";
  TimePointerMoves(state, GridOfLines(count), setup, "move -3 -4", "move -2 -6");
  state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_MovePreviewPointerMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();

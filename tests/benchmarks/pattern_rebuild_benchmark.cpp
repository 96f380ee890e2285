// A rectangular pattern of 30 x 30 positions of a 10-element selection
// (8,990 copied elements) made again as the user meets it: a spacing keyed
// into the ribbon until the new copies are drawn in the view.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

// Ten short lines side by side inside a 5 mm square.
nlohmann::json TenLines() {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) {
    const double x = 0.5 * i;
    elements.push_back({{"id", i + 1},
                        {"kind", "line"},
                        {"owner", 0},
                        {"geometry", {{"start", {x, 0.0}}, {"end", {x + 0.5, 5.0}}}},
                        {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
  }
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", 11}};
}

constexpr const char* kThirtyByThirty =
    "view 800 600 0.5 -10 -10\nselect 1 2 3 4 5 6 7 8 9 10\nrun Rec_Matrix_Command\n"
    "keyin 1287 30\nkeyin 1294 30\n";

// A new column spacing: every copy group moves.
void BM_RectangularPatternRebuild(benchmark::State& state) {
  TimePointerMoves(state, TenLines(), kThirtyByThirty, "keyin 1255 8", "keyin 1255 9");
}

// A column count typed over: each keystroke is a count ("2" before "29",
// "3" before "30"), so most copy groups are deleted and made again twice.
void BM_RectangularPatternColumnCount(benchmark::State& state) {
  TimePointerMoves(state, TenLines(), kThirtyByThirty, "keyin 1287 29", "keyin 1287 30");
}

}  // namespace

BENCHMARK(BM_RectangularPatternRebuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RectangularPatternColumnCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();

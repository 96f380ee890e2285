// Cost of one fence release of the format painter over a drawing of 10,000
// lines whose fence holds 1,000 of them: the press, the fence dragged and
// the release, which locates, lights and paints the 1,000 with the source's
// look and recomputes once, as the host program plays a drag.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

constexpr int kColumns = 100;
constexpr double kSpacing = 12.0;

// 100 rows of 100 lines; the source is the last line, outside the fence.
nlohmann::json GridOfLines(int count) {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const double x = kSpacing * (i % kColumns), y = kSpacing * (i / kColumns);
    nlohmann::json style = {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}};
    if (i == count - 1) style = {{"color", 255}, {"dash", 1}, {"dashes", {3.0, 1.5}}, {"name", "Normal"}, {"width", 0.5}};
    elements.push_back({{"id", i + 1},
                        {"kind", "line"},
                        {"owner", 0},
                        {"geometry", {{"start", {x, y}}, {"end", {x + 6.0, y + 3.0}}}},
                        {"style", style}});
  }
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", count + 1}};
}

void FencePaintsTenRows(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // The fence holds the first ten rows wholly: 1,000 lines.
  const std::string drag = "drag -2 -2 1195 114 2";
  const std::string setup =
      "view 1300 1300 1 -5 -5\nselect " + std::to_string(count) + "\nrun \"Format Painter Command\"\n";
  TimePointerMoves(state, GridOfLines(count), setup, drag, drag);
}

BENCHMARK(FencePaintsTenRows)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

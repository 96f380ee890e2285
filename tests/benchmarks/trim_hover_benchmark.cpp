// The trim command's hover among many elements: every pointer move leaves
// one lit piece for another, so each move locates the element, collects the
// elements around it and has the element find its piece.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

nlohmann::json Line(int id, double x1, double y1, double x2, double y2) {
  return {{"id", id},
          {"kind", "line"},
          {"owner", 0},
          {"geometry", {{"start", {x1, y1}}, {"end", {x2, y2}}}},
          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
}

nlohmann::json Document(const nlohmann::json& elements) {
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", elements.size() + 1}};
}

// Tiles of four short lines crossing like a hash sign, 10 apart: each
// horizontal line has three pieces, the first tile's lower one is hovered.
nlohmann::json GridOfCrossingLines(int count) {
  nlohmann::json elements = nlohmann::json::array();
  for (int tile = 0; static_cast<int>(elements.size()) < count; ++tile) {
    const double x = 10.0 * (tile % 100), y = 10.0 * (tile / 100);
    const int id = static_cast<int>(elements.size()) + 1;
    elements.push_back(Line(id, x, y + 2, x + 6, y + 2));
    elements.push_back(Line(id + 1, x, y + 4, x + 6, y + 4));
    elements.push_back(Line(id + 2, x + 2, y, x + 2, y + 6));
    elements.push_back(Line(id + 3, x + 4, y, x + 4, y + 6));
  }
  return Document(elements);
}

// One long line and count short ones across it, one a millimetre.
nlohmann::json LongLineCrossed(int count) {
  nlohmann::json elements = nlohmann::json::array();
  elements.push_back(Line(1, 0, 0, count, 0));
  for (int i = 0; i < count; ++i) elements.push_back(Line(i + 2, i + 0.5, -1, i + 0.5, 1));
  return Document(elements);
}

// Between the middle piece and the end piece of the first tile's lower line.
void BM_TrimHoverGrid(benchmark::State& state) {
  TimePointerMoves(state, GridOfCrossingLines(static_cast<int>(state.range(0))),
                   "view 800 600 0.02 -2 -2\nrun Trim_Command\n", "move 3 2", "move 5 2");
}

// Between two pieces in the middle of the long line.
void BM_TrimHoverLongLine(benchmark::State& state) {
  const int middle = static_cast<int>(state.range(0)) / 2;
  const std::string at = std::to_string(middle);
  const std::string next = std::to_string(middle + 1);
  TimePointerMoves(state, LongLineCrossed(static_cast<int>(state.range(0))),
                   "view 800 600 0.02 " + std::to_string(middle - 4) + " -4\nrun Trim_Command\n", "move " + at + " 0",
                   "move " + next + " 0");
}

}  // namespace

BENCHMARK(BM_TrimHoverGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrimHoverLongLine)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

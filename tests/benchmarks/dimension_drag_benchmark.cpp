// One pointer move of a selected dimension's own drag among many elements:
// the dimension placed again through the pointer, the associations
// recomputed and its handles drawn again.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

// The lines of DocumentOfLines and a length dimension of the first, (0, 0)
// to (10, 0), its dimension line at y = 10.
nlohmann::json DocumentWithDimension(int lines) {
  nlohmann::json document = DocumentOfLines(lines);
  const int id = lines + 1;
  document["elements"].push_back(
      {{"id", id},
       {"kind", "dimension"},
       {"owner", 0},
       {"geometry",
        {{"driving", false}, {"elements", {1}}, {"measures", "length"}, {"picks", {{5.0, 0.0}}},
         {"points", {{0.0, 0.0}, {10.0, 0.0}}}, {"secondFlag", false}, {"value", 10.0}, {"offset", 10.0}}},
       {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
  document["nextId"] = id + 1;
  return document;
}

void BM_DimensionDragStep(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  TimePointerMoves(state, DocumentWithDimension(lines),
                   "view 800 600 0.05 -5 -5\nrun NWArrow2d_Command\nselect " + std::to_string(lines + 1) +
                       "\nmove 2 10\ndown 2 10\nmove 2 11\nmove 2 12\n",
                   "move 2 13", "move 2 14");
}

}  // namespace

BENCHMARK(BM_DimensionDragStep)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

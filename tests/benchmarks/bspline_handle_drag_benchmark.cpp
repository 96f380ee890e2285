// One pointer move of a handle drag on a B-spline of many pieces: the
// handle and its opposite one follow the pointer, the associations are
// recomputed and the curve's handles drawn again.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

// Nodes at x = 0, 1, 2 ... on the x axis, each smooth, in Bezier form.
nlohmann::json DocumentOfOneWave(int pieces) {
  nlohmann::json poles = nlohmann::json::array();
  nlohmann::json knots = nlohmann::json::array({0.0, 0.0, 0.0, 0.0});
  for (int piece = 0; piece < pieces; ++piece) {
    poles.push_back({piece, 0.0});
    poles.push_back({piece + 0.25, 0.25});
    poles.push_back({piece + 0.75, -0.25});
    if (piece > 0) knots.insert(knots.end(), {piece, piece, piece});
  }
  poles.push_back({pieces, 0.0});
  for (int i = 0; i < 4; ++i) knots.push_back(pieces);
  const nlohmann::json curve = {
      {"id", 1},
      {"kind", "bspline"},
      {"owner", 0},
      {"geometry", {{"order", 4}, {"form", 1}, {"poles", poles}, {"knots", knots}}},
      {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
  };
  return {{"format", "sketch-document/1"}, {"nextId", 2}, {"elements", {curve}}};
}

void BM_BsplineHandleDragStep(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const std::string node = std::to_string(pieces / 2);
  const std::string handle = std::to_string(pieces / 2) + ".25";
  TimePointerMoves(state, DocumentOfOneWave(pieces),
                   "view 800 600 0.01 " + std::to_string(pieces / 2 - 3) + " -3\nrun NWArrow2d_Command\n"
                   "move " + node + " 0\nclick " + node + " 0\n"
                   "move " + handle + " 0.25\ndown " + handle + " 0.25\nmove " + handle + " 0.5\nmove " + handle + " 0.75\n",
                   "move " + handle + " 1", "move " + handle + " 1.25");
}

}  // namespace

BENCHMARK(BM_BsplineHandleDragStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

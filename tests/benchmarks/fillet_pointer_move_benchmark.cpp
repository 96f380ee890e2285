// One pointer move of the fillet command with both legs picked: the fillet
// re-fit through the pointer by the host, the test that it still touches
// its legs, and the dynamics drawn, for line, arc and B-spline legs.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

nlohmann::json Element(int id, const char* kind, nlohmann::json geometry) {
  return {{"id", id},
          {"kind", kind},
          {"owner", 0},
          {"geometry", std::move(geometry)},
          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
}

// The line (-1, 0)-(10, 0) and a second leg rising near the y axis through (0, 4.5).
nlohmann::json Corner(nlohmann::json second) {
  const nlohmann::json first = Element(1, "line", {{"start", {-1.0, 0.0}}, {"end", {10.0, 0.0}}});
  return {{"format", "sketch-document/1"}, {"elements", {first, std::move(second)}}, {"nextId", 3}};
}

void FilletMove(benchmark::State& state, nlohmann::json second, const char* secondPick) {
  const std::string setup = std::string("view 400 300 0.05 -2 -2\nrun Fillet_Command\nmove 5 0\nclick 5 0\n") +
                            "move " + secondPick + "\nclick " + secondPick + "\nmove 2.5 1.5\n";
  TimePointerMoves(state, Corner(std::move(second)), setup, "move 2 1", "move 2.2 1.1");
}

void BM_FilletPointerMoveLineLegs(benchmark::State& state) {
  FilletMove(state, Element(2, "line", {{"start", {0.0, -1.0}}, {"end", {0.0, 10.0}}}), "0 4.5");
}

// The lower half of the circle about (0, 7.5) of radius 3, lowest at (0, 4.5).
void BM_FilletPointerMoveLineAndArcLegs(benchmark::State& state) {
  FilletMove(state,
             Element(2, "arc",
                     {{"center", {0.0, 7.5}},
                      {"radius", 3.0},
                      {"sense", "counterclockwise"},
                      {"startAngle", 3.141592653589793},
                      {"sweepAngle", 3.141592653589793}}),
             "0 4.5");
}

// A cubic through (0, 4.5) at its middle, bending either side of the y axis.
void BM_FilletPointerMoveLineAndBsplineLegs(benchmark::State& state) {
  FilletMove(state,
             Element(2, "bspline",
                     {{"form", 1},
                      {"order", 4},
                      {"knots", {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}},
                      {"poles", {{0.0, -1.0}, {0.3, 3.0}, {-0.3, 6.0}, {0.0, 10.0}}}}),
             "0 4.5");
}

}  // namespace

BENCHMARK(BM_FilletPointerMoveLineLegs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilletPointerMoveLineAndArcLegs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilletPointerMoveLineAndBsplineLegs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

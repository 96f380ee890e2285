// One pointer move as the host program makes it: the view's window gets
// the mouse message, the running command infers, solves, draws its dynamics
// and the panel, and the view shows the result. Drawings of a hundred to a
// hundred thousand mixed elements reach well beyond the view on every side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/benchmarks/timed_pointer_moves.h"
#include "tests/placement/mixed_drawing.h"

namespace {

// The view shows 400 x 300 mm at its middle; the drawing covers a square
// whose side grows with the element count, so that the density a user sees
// stays that of an ordinary sheet and most elements lie off the view.
constexpr const char* kView = "view 800 600 0.5 0 0\n";

double DrawingSide(int count) { return std::max(600.0, 20.0 * std::sqrt(static_cast<double>(count))); }

void MixedDrawingMove(benchmark::State& state, const std::string& setup, const char* first, const char* second) {
  const int count = static_cast<int>(state.range(0));
  const double side = DrawingSide(count);
  const nlohmann::json elements = drawing_fixture::MixedElements(count, 200.0 - side / 2, side);
  TimePointerMoves(state, drawing_fixture::DocumentOf(elements, count + 1), std::string(kView) + setup, first, second);
}

// The rubber band from a placed start to the pointer.
void BM_LineCommandMove(benchmark::State& state) {
  MixedDrawingMove(state, "run Line_Command\nmove 150 120\nclick 150 120\nmove 230 170\n", "move 230 170", "move 236 174");
}

// The circle about a placed centre, through the pointer.
void BM_CircleCommandMove(benchmark::State& state) {
  MixedDrawingMove(state, "run Circle_Command CENTER\nmove 200 150\nclick 200 150\nmove 240 170\n", "move 240 170",
              "move 246 173");
}

// A free-hand stroke of the line command: the button held, each move inks.
void BM_StrokeInProgressMove(benchmark::State& state) {
  MixedDrawingMove(state, "run Line_Command\nmove 100 100\ndown 100 100\nmove 110 104\nmove 120 108\n", "move 130 112",
              "move 131 113");
}

}  // namespace

BENCHMARK(BM_LineCommandMove)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircleCommandMove)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeInProgressMove)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

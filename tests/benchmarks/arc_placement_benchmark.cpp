// One pointer move of the arc command as the user drives it, in a document
// of many lines: the three-point arc at its last point and the arc leaving
// a line tangentially (inference, arc update, construction graphics).
#include "tests/benchmarks/pointer_move.h"

namespace {

using pointer_move::PointerMove;

constexpr const char* kView = "view 800 600 0.1 -20 -20\n";

void BM_ThreePointArcLastPoint(benchmark::State& state) {
  PointerMove(state,
              std::string(kView) + "run {4619C7F0-C0D5-4377-A5FB-93F5FF4AC2E4} 3PT\n"
                                   "move 0 10\nclick 0 10\nmove 10 10\nclick 10 10\nmove 5 15\n",
              5.0, 15.0);
}

void BM_TangentArcEnd(benchmark::State& state) {
  PointerMove(state,
              std::string(kView) + "run {4619C7F0-C0D5-4377-A5FB-93F5FF4AC2E4} TANGENT\n"
                                   "move 10 0\nclick 10 0\nmove 11 0\nmove 13 0\nmove 16 1\nmove 20 5\n",
              20.0, 5.0);
}

}  // namespace

BENCHMARK(BM_ThreePointArcLastPoint)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TangentArcEnd)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

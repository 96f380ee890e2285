// Cost of finding the region around a click as the drawing grows: a grid of
// cells walled by separate lines meeting end to end, a circle in every tenth
// cell, and a click in a middle cell, or in a cell one of whose walls is a
// line across the whole drawing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "host/application/application.h"
#include "host/elements/circle_element.h"
#include "host/elements/line_element.h"
#include "transform/fill/fill_region_finder.h"

namespace {

using host::ComPtr;

constexpr double kCell = 10.0;
constexpr double kScale = 0.2;  // millimetres per pixel: a cell is 50 pixels

struct Grid {
  ComPtr<host::Application> application;
  POINT click{};
  int curves = 0;
};

void AddLine(Grid& grid, Point2d from, Point2d to) {
  auto line = host::LineElement::Create();
  line->SetStartPoint(from.x, from.y);
  line->SetEndPoint(to.x, to.y);
  grid.application->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
  ++grid.curves;
}

// About count curves; with longWall the wall under the middle row is one line.
Grid MakeGrid(int count, bool longWall) {
  const int n = static_cast<int>(std::lround(std::sqrt(count / 2.1)));
  const int middle = n / 2;
  const double centre = (middle + 0.5) * kCell;
  Grid grid;
  grid.application = host::Application::Start(
      host::ViewWindow{800, 600, kScale, centre - 400 * kScale, centre - 300 * kScale});
  for (int j = 0; j <= n; ++j) {
    if (longWall && j == middle) {
      AddLine(grid, {0.0, j * kCell}, {n * kCell, j * kCell});
    } else {
      for (int i = 0; i < n; ++i) AddLine(grid, {i * kCell, j * kCell}, {(i + 1) * kCell, j * kCell});
    }
    for (int i = 0; j < n && i <= n; ++i) AddLine(grid, {i * kCell, j * kCell}, {i * kCell, (j + 1) * kCell});
  }
  for (int cell = 0; cell < n * n; cell += 10) {
    auto circle = host::CircleElement::Create();
    const Ellipse2d geometry{{(cell % n + 0.5) * kCell, (cell / n + 0.5) * kCell}, {1.0, 0.0}, 2.0, 2.0, 1};
    circle->SetGeometry(&geometry);
    grid.application->document().AddObject(circle->Unknown(), nullptr, nullptr, nullptr);
    ++grid.curves;
  }
  grid.click = grid.application->view().ToPixel(middle * kCell + 1.0, middle * kCell + 1.0);
  return grid;
}

void FindRegionInGrid(benchmark::State& state, bool longWall) {
  Grid grid = MakeGrid(static_cast<int>(state.range(0)), longWall);
  host::View& view = grid.application->view();
  int loops = 0;
  for (auto _ : state) {
    SkFillRegionFinder finder;
    FillLoops found;
    int any = 0;
    finder.FindRegion(view.Unknown(), &view, grid.click.x, grid.click.y, &any, &found);
    if (any == 0) state.SkipWithError("no region found");
    loops = static_cast<int>(found.size());
  }
  state.counters["curves"] = grid.curves;
  state.counters["loops"] = loops;
  grid.application->Shutdown();
}

void MiddleCell(benchmark::State& state) { FindRegionInGrid(state, false); }
void CellOnALongWall(benchmark::State& state) { FindRegionInGrid(state, true); }

}  // namespace

BENCHMARK(MiddleCell)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CellOnALongWall)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// One preview pointer move of the move command with every line of a large
// document selected: the working copies follow the pointer by one
// incremental transform each, so the cost grows with the count alone.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/input.h"
#include "platform/win32/registry.h"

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
  std::string error;
  if (!platform::LoadRegistryFile(host::LibraryFolder() + "/registry.json", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto application = host::Application::Start();
  OpenMainFrame();
  SetFocus(application->view().window());
  if (!host::LoadDocument(application->document(), GridOfLines(count), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    std::string select = "select";
    for (int id = 1; id <= count; ++id) select += " " + std::to_string(id);
    sketch_host::ScriptRunner runner(*application.Get());
    const std::string setup = "view 800 600 0.5 -10 -10\n" + select + "\nrun Move_Command\nmove -5 -5\nclick -5 -5\n";
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(setup)) runner.Execute(statement);
    // Two pointer positions in turn: a repeated move would be dropped.
    const auto moves = sketch_host::ParseScript("move -3 -4\nmove -2 -6\n");
    int step = 0;
    for (auto _ : state) runner.Execute(moves[step++ % 2]);
  }
  state.SetComplexityN(count);
  application->Shutdown();
  platform::ClearRegistry();
}

}  // namespace

BENCHMARK(BM_MovePreviewPointerMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();

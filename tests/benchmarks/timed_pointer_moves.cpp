// The document and the timed pointer moves of the pointer-move benchmarks.
#include "tests/benchmarks/timed_pointer_moves.h"

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/input.h"
#include "platform/win32/registry.h"
#include "tests/fixtures/registered_application.h"

nlohmann::json DocumentOfLines(int count) {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const double x = 12.0 * (i % 100), y = -10.0 - 12.0 * (i / 100);
    const nlohmann::json start = i == 0 ? nlohmann::json{0.0, 0.0} : nlohmann::json{x, y};
    const nlohmann::json end = i == 0 ? nlohmann::json{10.0, 0.0} : nlohmann::json{x + 6.0, y + 3.0};
    elements.push_back({{"id", i + 1},
                        {"kind", "line"},
                        {"owner", 0},
                        {"geometry", {{"start", start}, {"end", end}}},
                        {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
  }
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", count + 1}};
}

host::ComPtr<host::Application> StartViewedApplication(benchmark::State& state) {
  std::string error;
  auto application = StartRegisteredApplication(&error);
  // The caller gets the empty pointer back and must test it before use, since the skip alone does
  // not end the benchmark function.
  if (!application) {
    state.SkipWithError(error.c_str());
    return application;
  }
  OpenMainFrame();
  SetFocus(application->view().window());
  return application;
}

void TimePointerMoves(benchmark::State& state, const nlohmann::json& document, const std::string& setup,
                      const std::string& first, const std::string& second) {
  auto application = StartViewedApplication(state);
  if (!application) return;
  std::string error;
  if (!host::LoadDocument(application->document(), document, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    // The runner refers to the application, so this block ends its life before the shutdown below.
    sketch_host::ScriptRunner runner(*application.Get());
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(setup)) runner.Execute(statement);
    // Both statements are parsed once, before the loop, so that only their execution is timed.
    const auto moves = sketch_host::ParseScript(first + "\n" + second + "\n");
    int step = 0;
    // Even steps run the first statement and odd steps the second.
    for (auto _ : state) runner.Execute(moves[step++ % 2]);
  }
  application->Shutdown();
  // A stroke in progress leaves the button held.
  platform::ResetInputState();
  // The benchmark library may call the function several times while it settles the number of
  // iterations, and each call starts a new application. Input state and registry outlive the
  // application, so they are cleared here for the next start.
  platform::ClearRegistry();
}

void PointerMove(benchmark::State& state, const std::string& setup, double x, double y) {
  // The numbers are written with six decimals: x = 5 and y = -0.2 give "move 5.000000 -0.200000"
  // and "move 5.500000 0.300000".
  TimePointerMoves(state, DocumentOfLines(static_cast<int>(state.range(0))), setup,
                   "move " + std::to_string(x) + " " + std::to_string(y),
                   "move " + std::to_string(x + 0.5) + " " + std::to_string(y + 0.5));
}

// Timing one pointer move of a command as the user drives it, in a
// document of many lines: the setup statements run first, then two pointer
// positions alternate, so that no move repeats the last.
#pragma once

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/input.h"
#include "platform/win32/registry.h"

namespace pointer_move {

// Rows of short lines, most of them off the view; the first one ends at
// (10, 0), where the tangent arc starts.
inline nlohmann::json DocumentOfLines(int count) {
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

inline void PointerMove(benchmark::State& state, const std::string& setup, double x, double y) {
  std::string error;
  if (!platform::LoadRegistryFile(host::LibraryFolder() + "/registry.json", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto application = host::Application::Start();
  OpenMainFrame();
  SetFocus(application->view().window());
  if (!host::LoadDocument(application->document(), DocumentOfLines(static_cast<int>(state.range(0))), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    sketch_host::ScriptRunner runner(*application.Get());
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(setup)) runner.Execute(statement);
    // Two pointer positions in turn: a repeated move would be dropped.
    const auto moves = sketch_host::ParseScript("move " + std::to_string(x) + " " + std::to_string(y) + "\nmove " +
                                                std::to_string(x + 0.5) + " " + std::to_string(y + 0.5) + "\n");
    int step = 0;
    for (auto _ : state) runner.Execute(moves[step++ % 2]);
  }
  application->Shutdown();
  platform::ClearRegistry();
}

}  // namespace pointer_move

// Cost of a fence around a drawing of many lines with the select tool, from
// the button-up to the end of its announcement: the picker's fence, the
// select set, the service's holders and selection display, the line handle
// object taking every line as an operand, its handle marks and the view
// brought up to date, as the tool does them for the user.
#include <benchmark/benchmark.h>

#include <string>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "editing/nw_ribbon.h"
#include "editing/select_picker.h"
#include "host/elements/line_element.h"
#include "host/zengine/iz_select_set.h"
#include "platform/win32/input.h"
#include "platform/win32/registry.h"
#include "tests/benchmarks/timed_pointer_moves.h"

namespace {

constexpr int kColumns = 400;
constexpr double kSpacing = 0.2;
constexpr double kLineLength = 0.15;

void FileLines(host::Application& application, int count) {
  for (int row = 0; row * kColumns < count; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const double x = 10.0 + column * kSpacing;
      const double y = 10.0 + row * kSpacing;
      auto line = host::LineElement::Create();
      line->SetStartPoint(x, y);
      line->SetEndPoint(x + kLineLength, y + kLineLength);
      application.document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    }
  }
}

LONG SelectedCount(host::Application& application) {
  IUnknown* selectSet = nullptr;
  LONG count = 0;
  if (SUCCEEDED(application.GetActiveSelectSet(&selectSet)) && selectSet != nullptr) {
    host::QueryPtr<IZSelectSet>(selectSet)->GetCount(&count);
    selectSet->Release();
  }
  return count;
}

void FenceAroundAllLines(benchmark::State& state) {
  const bool members = state.range(0) == kPickMembers;
  const int count = static_cast<int>(state.range(1));
  auto application = StartViewedApplication(state);
  if (!application) return;
  FileLines(*application.Get(), count);
  {
    sketch_host::ScriptRunner runner(*application.Get());
    // 0.1 mm a pixel: the drawing spans pixels 100 to 900 across and 100 to 600 down.
    const std::string setup = "view 1000 700 0.1 0 0\nrun NWArrow2d_Command\npress " +
                              std::to_string(members ? kPickMembersButton : kPickElementsButton) + "\n";
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(setup)) {
      if (std::string refused = runner.Execute(statement); !refused.empty()) {
        state.SkipWithError(refused.c_str());
        return;
      }
    }
    // A click on empty paper clears the last fence's selection; the press
    // and the drag draw the fence.
    const auto before = sketch_host::ParseScript("click 990 690 px\ndown 90 690 px\nmove 920 60 px\n");
    const auto release = sketch_host::ParseScript("up 920 60 px\n");
    for (auto _ : state) {
      state.PauseTiming();
      for (const sketch_host::Statement& statement : before) runner.Execute(statement);
      state.ResumeTiming();
      runner.Execute(release[0]);
      state.PauseTiming();
      if (SelectedCount(*application.Get()) != count) state.SkipWithError("the fence missed lines");
      state.ResumeTiming();
    }
    runner.Finish();
  }
  application->Shutdown();
  platform::ResetInputState();
  platform::ClearRegistry();
}
BENCHMARK(FenceAroundAllLines)
    ->ArgNames({"pickMode", "lines"})
    ->ArgsProduct({{kPickTopLevel, kPickMembers}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();

// The modify command's two figures over a large selection of lines: the
// selection-change notification until the ribbon shows the values the lines
// share, and a value keyed in until every line has it; beside them the whole
// `select` statement as the host program runs it.
#include <string>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "editing/geom_modify_commands.h"
#include "framework/modify/sk_modify.h"
#include "host/application/document_file.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/registry.h"
#include "tests/benchmarks/timed_pointer_moves.h"
#include "tests/fixtures/registered_application.h"

namespace {

constexpr const char* kSetup = "view 800 600 0.5 0 0\nrun NWArrow2d_Command\n";

// The lines from id `first` on; all but line 1 share length and angle.
std::string SelectLines(int first, int count) {
  std::string statement = "select";
  for (int id = first; id < first + count; ++id) statement += " " + std::to_string(id);
  return statement;
}

// The line command as the master service command runs it, told that the
// selection of `count` lines changed.
void SelectionNotice(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string error;
  auto application = StartRegisteredApplication(&error);
  if (!application || !host::LoadDocument(application->document(), DocumentOfLines(count + 1), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  OpenMainFrame();
  {
    sketch_host::ScriptRunner runner(*application.Get());
    for (const auto& statement : sketch_host::ParseScript(std::string(kSetup) + SelectLines(2, count))) {
      runner.Execute(statement);
    }
  }
  auto* command = new SkModLineCmd;
  command->Initialize(application->document().Unknown(), application->view().Unknown(), nullptr);
  command->Activate(3);
  for (auto _ : state) {
    LRESULT answer = 0;
    command->WindowMessage(&application->document(), &application->view(), kSelectionReplacedNotification, 0, 0,
                           &answer);
  }
  if (command->ValueOf(1008) == 0.0) state.SkipWithError("the lines' length was not shown");
  command->Deactivate(3);
  command->CommandInterface()->Release();
  application->Shutdown();
  platform::ClearRegistry();
}

void SelectionChange(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TimePointerMoves(state, DocumentOfLines(count + 2), kSetup, SelectLines(2, count), SelectLines(3, count));
}

void KeyedLength(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TimePointerMoves(state, DocumentOfLines(count + 1), std::string(kSetup) + SelectLines(2, count) + "\n",
                   "keyin 1008 5", "keyin 1008 7");
}

}  // namespace

BENCHMARK(SelectionNotice)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(SelectionChange)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(KeyedLength)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_MAIN();

// Cost of printing a sheet of 10,000 lines to PDF as the user does it: the
// print dialog confirmed, every line drawn on the page through the printer
// device, and the file written when the job ends.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "platform/win32/print_dialog.h"
#include "platform/win32/registry.h"
#include "tests/fixtures/registered_application.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr int kColumns = 100;

// Short lines in rows across an A4 sheet.
nlohmann::json SheetOfLines(int count) {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const double x = 5.0 + 2.0 * (i % kColumns);
    const double y = 5.0 + 2.8 * (i / kColumns % kColumns);
    elements.push_back({{"id", i + 1},
                        {"kind", "line"},
                        {"owner", 0},
                        {"geometry", {{"start", {x, y}}, {"end", {x + 1.5, y + 1.0}}}},
                        {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
  }
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", count + 1}};
}

void PrintSheetToPdf(benchmark::State& state) {
  std::string error;
  auto application = StartRegisteredApplication(&error);
  if (!application || !host::LoadDocument(application->document(), SheetOfLines(static_cast<int>(state.range(0))),
                                          &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TempFolder folder;
  const std::string file = (folder.path() / "lines.pdf").string();
  {
    sketch_host::ScriptRunner runner(*application.Get());
    const auto statements = sketch_host::ParseScript("printer " + file + "\ndialog press OK\nrun Print1d\n");
    runner.Execute(statements[0]);
    for (auto _ : state) {
      runner.Execute(statements[1]);
      runner.Execute(statements[2]);
    }
  }
  if (!std::filesystem::exists(file)) state.SkipWithError("nothing was printed");
  application->Shutdown();
  platform::SetDefaultPrinter(std::nullopt);
  platform::ClearRegistry();
}

}  // namespace

BENCHMARK(PrintSheetToPdf)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

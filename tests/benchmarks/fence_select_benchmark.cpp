// Cost of a fence around a drawing of 100,000 lines, from the button-up to
// the selection shown: the picker's fence, the select set, the selection
// display, the line handle object taking every line as an operand and its
// handle marks made; with "painted" also the view's repaint of it all.
#include <benchmark/benchmark.h>

#include <vector>

#include "editing/line_hso.h"
#include "editing/select_picker.h"
#include "framework/display/display_elements.h"
#include "host/application/application.h"
#include "host/elements/line_element.h"
#include "host/zengine/iz_select_set.h"

namespace {

using host::ComPtr;

constexpr int kColumns = 400;
constexpr double kScale = 0.1;  // millimetres per pixel
constexpr double kSpacing = 0.2;
constexpr double kLineLength = 0.15;
constexpr int kAperture = 4;

struct Drawing {
  ComPtr<host::Application> application;
  ComPtr<IZSelectSet> selectSet;
};

Drawing MakeDrawing(int count) {
  Drawing drawing;
  drawing.application = host::Application::Start(host::ViewWindow{1000, 700, kScale, 0.0, 0.0});
  for (int row = 0; row * kColumns < count; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const double x = 10.0 + column * kSpacing;
      const double y = 10.0 + row * kSpacing;
      auto line = host::LineElement::Create();
      line->SetStartPoint(x, y);
      line->SetEndPoint(x + kLineLength, y + kLineLength);
      drawing.application->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    }
  }
  IUnknown* selectSet = nullptr;
  drawing.application->GetActiveSelectSet(&selectSet);
  drawing.selectSet = host::QueryPtr<IZSelectSet>(selectSet);
  selectSet->Release();
  return drawing;
}

void FenceAroundAllLines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(1));
  Drawing drawing = MakeDrawing(count);
  IUnknown* view = drawing.application->view().Unknown();
  IUnknown* document = drawing.application->document().Unknown();
  SelectToolPicker picker;
  picker.SetupPicker(view, nullptr, nullptr, static_cast<int>(state.range(0)), kFenceInside, kAperture);
  ZSelectedElement selection;
  selection.Attach(view, 1);
  auto* lines = new HdlSvcObjectLine2D;
  lines->CommandInterface()->Initialize(document, view, "Handles");
  lines->CommandInterface()->Activate(3);
  IZHandleService* handles = lines->HandleServiceInterface();
  handles->SetHandleView(view, 0);
  handles->SetMode(kHandlesShown);
  // The drawing spans pixels 100 to 900 across and 100 to 600 down.
  const ViewPoint press{90, 690}, release{920, 60};
  std::vector<ComPtr<IUnknown>> found;
  // The press that starts the fence has located already: the document's
  // index stands before the button goes up.
  picker.FenceSelect(view, ViewPoint{0, 0}, ViewPoint{2, 2}, &found);
  for (auto _ : state) {
    picker.FenceSelect(view, press, release, &found);
    for (const ComPtr<IUnknown>& element : found) {
      drawing.selectSet->Add(element.Get());
      selection.AddElement(element.Get(), 1);
      handles->AddOperand(element.Get(), nullptr);
    }
    handles->DrawHandles();
    if (state.range(2) != 0) lines->Refresh();
    state.PauseTiming();
    if (found.size() != static_cast<std::size_t>(count)) state.SkipWithError("the fence missed lines");
    handles->EraseHandles();
    handles->RemoveAllOperands();
    selection.RemoveAllElements(1);
    drawing.selectSet->RemoveAll();
    found.clear();
    state.ResumeTiming();
  }
  lines->CommandInterface()->Deactivate(3);
  lines->CommandInterface()->Release();
  selection.RemoveAllElements(1);
  picker.ClearPickHighlight();
  drawing.application->Shutdown();
}
BENCHMARK(FenceAroundAllLines)
    ->ArgNames({"pickMode", "lines", "painted"})
    ->ArgsProduct({{kPickTopLevel, kPickMembers}, {10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();

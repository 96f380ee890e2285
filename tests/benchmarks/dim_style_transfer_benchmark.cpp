// The parameter command's work over a large selection of dimensions: the
// gathering of their parameters, and one changed field written back to
// every one of them, as the command does around its sheet.
#include <benchmark/benchmark.h>

#include "annotation/dim_style_transfer.h"
#include "host/application/application.h"
#include "host/curves2d/line2d.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/line_element.h"
#include "host/helper/extension_object.h"
#include "host/zengine/select_set.h"

namespace {

// `count` lines, each with a length dimension, the dimensions selected.
host::ComPtr<host::SelectSet> SelectedDimensions(host::Application& application, int count) {
  host::ComPtr<IUnknown> extension;
  GetExtensionObject(kDimensionFactoryExtensionId, application.document().Unknown(), extension.Out());
  const auto factory = host::QueryPtr<IZDimensionFactory>(extension.Get());
  host::ComPtr<host::SelectSet> selected = host::SelectSet::Create();
  for (int i = 0; i < count && factory; ++i) {
    auto line = host::LineElement::Create();
    Line2d record{};
    CreateLine2dFromPoints(&record, {0.0, 10.0 * i}, {30.0, 10.0 * i});
    host::QueryPtr<IZLineGeometry2d>(line->Unknown())->SetGeometry(&record);
    application.document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    host::ComPtr<IUnknown> dimension;
    if (FAILED(factory->CreateLinearDimension(line->Unknown(), dimension.Out()))) break;
    selected->Add(dimension.Get());
  }
  return selected;
}

void GatherAndApplyOneField(benchmark::State& state) {
  auto application = host::Application::Start();
  const host::ComPtr<host::SelectSet> selected = SelectedDimensions(*application.Get(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DimStyleRecord record;
    DimFlagSet flags;
    GatherFromSelection(record, selected.Get(), flags);
    record.SetNumber(DimField::kTerminator1, record.Number(DimField::kTerminator1) == 8 ? 2 : 8);
    flags[15].changed = 1;
    ApplyToSelection(record, selected.Get(), flags);
    benchmark::DoNotOptimize(record);
  }
  application->Shutdown();
}
BENCHMARK(GatherAndApplyOneField)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

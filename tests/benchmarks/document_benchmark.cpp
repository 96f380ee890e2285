// Cost of filing, saving and loading documents as they grow: every step
// should cost the same per element from a thousand to a hundred thousand,
// and loading as much for groups nested one in the next as for loose lines.
#include <benchmark/benchmark.h>

#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/curves2d/line2d.h"
#include "host/elements/group_element.h"

namespace {

void FileLines(int count) {
  for (int i = 0; i < count; ++i) {
    Line2d line{};
    CreateLine2dFromPoints(&line, Point2d{i * 1.0, 0.0}, Point2d{i * 1.0, 10.0});
    HCreateLine2d(nullptr, &line, nullptr, nullptr, 0);
  }
}

void CreateAndFileLines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto application = host::Application::Start();
    FileLines(count);
    state.PauseTiming();
    application->Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}

void SaveDocument(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto application = host::Application::Start();
  FileLines(count);
  for (auto _ : state) benchmark::DoNotOptimize(host::SaveDocument(application->document()).dump());
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  application->Shutdown();
}

void LoadDocument(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto application = host::Application::Start();
  FileLines(count);
  const nlohmann::json saved = host::SaveDocument(application->document());
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(host::LoadDocument(application->document(), saved, &error));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  application->Shutdown();
}

// Each group holds the one before it.
void LoadNestedGroups(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto application = host::Application::Start();
  host::ComPtr<host::GroupElement> inner;
  for (int i = 0; i < count; ++i) {
    auto group = host::GroupElement::Create();
    application->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr);
    if (inner) group->AddMember(inner->Unknown(), nullptr);
    inner = std::move(group);
  }
  const nlohmann::json saved = host::SaveDocument(application->document());
  inner.Reset();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(host::LoadDocument(application->document(), saved, &error));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  application->Shutdown();
}

BENCHMARK(CreateAndFileLines)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SaveDocument)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LoadDocument)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LoadNestedGroups)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();

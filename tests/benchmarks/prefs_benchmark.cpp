// Cost of reading and writing a preference file of many sections: both stay
// linear in the file's size (the fit is reported as the complexity).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "host/prefs/ordered_json_reader.h"
#include "host/prefs/preferences_file.h"

namespace {

// A file of `sections` sections in the first store, one value each.
std::string PreferenceText(std::int64_t sections) {
  std::string text = "{\"stores\": [{";
  for (std::int64_t i = 0; i < sections; ++i) {
    if (i > 0) text += ",";
    text += "\"S" + std::to_string(i) + "\": {\"K\": {\"type\": \"I4\", \"value\": " + std::to_string(i) + "}}";
  }
  return text + "}, {}, {}]}";
}

void BM_LoadPreferenceSections(benchmark::State& state) {
  const std::string text = PreferenceText(state.range(0));
  host::PreferenceStores stores;
  for (auto _ : state) {
    std::string error;
    if (!host::LoadPreferences(host::ReadOrderedJson(text), stores, &error)) state.SkipWithError(error.c_str());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadPreferenceSections)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

void BM_SavePreferenceSections(benchmark::State& state) {
  host::PreferenceStores stores;
  std::string error;
  host::LoadPreferences(host::ReadOrderedJson(PreferenceText(state.range(0))), stores, &error);
  for (auto _ : state) benchmark::DoNotOptimize(host::SavePreferences(stores).dump());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SavePreferenceSections)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

}  // namespace

BENCHMARK_MAIN();

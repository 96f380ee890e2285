// Restore and save speed of the SAT reader and writer on a 10 MB file made
// of copies of a body another program wrote. The file is also left in the
// temporary folder, for ezdxf_sat_speed.py to time ezdxf's reader on it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"

namespace {

constexpr size_t kTargetBytes = 10u << 20;

// The records of text after its three header lines, up to the end mark.
std::string RecordsOf(const std::string& text, size_t* recordCount) {
  size_t start = 0;
  for (int line = 0; line < 3; ++line) start = text.find('\n', start) + 1;
  const std::string records = text.substr(start, text.find("End-of-ACIS-data") - start);
  *recordCount = static_cast<size_t>(std::count(records.begin(), records.end(), '#'));
  return records;
}

// The records again with every reference moved on by offset.
std::string Shifted(const std::string& records, size_t offset) {
  std::string out;
  out.reserve(records.size() + records.size() / 8);
  for (size_t at = 0; at < records.size();) {
    const size_t dollar = records.find('$', at);
    if (dollar == std::string::npos) {
      out.append(records, at, std::string::npos);
      break;
    }
    out.append(records, at, dollar + 1 - at);
    long long number = 0;
    const char* first = records.data() + dollar + 1;
    const auto [end, error] = std::from_chars(first, records.data() + records.size(), number);
    if (error != std::errc()) {
      at = dollar + 1;
      continue;
    }
    out += std::to_string(number < 0 ? number : number + static_cast<long long>(offset));
    at = static_cast<size_t>(end - records.data());
  }
  return out;
}

const std::string& LargeSatText() {
  static const std::string text = [] {
    std::ifstream file(std::string(SAT_FIXTURE_DIR) + "/cube.sat", std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    size_t perBody = 0;
    const std::string records = RecordsOf(read.str(), &perBody);
    const size_t copies = kTargetBytes / records.size() + 1;
    std::string body;
    for (size_t copy = 0; copy < copies; ++copy) body += Shifted(records, copy * perBody);
    // Each copy's body record is its first: the saved entities are not the
    // file's leading records, so the header gives no count and every body is
    // taken as saved.
    std::string whole = "700 0 0 0 \n@26 ezdxf v0.18.1 ACIS Builder @12 ACIS 32.0 NT @24 Mon Jan 05 10:00:00 2026 \n"
                        "1 9.9999999999999995e-007 1e-010 \n" +
                        body + "End-of-ACIS-data\n";
    std::ofstream(std::filesystem::temp_directory_path() / "sat_benchmark.sat", std::ios::binary) << whole;
    return whole;
  }();
  return text;
}

void RestoreSat(benchmark::State& state) {
  const std::string& text = LargeSatText();
  for (auto _ : state) {
    ENTITY_LIST list;
    if (!RestoreSatText(text, list).ok()) state.SkipWithError("the generated file does not restore");
    state.PauseTiming();
    DiscardEntityStoresOf(list);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void SaveSat(benchmark::State& state) {
  ENTITY_LIST list;
  if (!RestoreSatText(LargeSatText(), list).ok()) state.SkipWithError("the generated file does not restore");
  size_t bytes = 0;
  for (auto _ : state) {
    std::string saved;
    SaveSatText(list, saved);
    bytes += saved.size();
    benchmark::DoNotOptimize(saved.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  DiscardEntityStoresOf(list);
}

BENCHMARK(RestoreSat)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

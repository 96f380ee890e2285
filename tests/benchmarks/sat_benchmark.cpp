// Speed of SAT files through the part exchange as the host program drives
// it (converter, translators, temporary file, part document), and of the
// kernel's reader and writer alone. The file is the one SAT_BENCHMARK_FILE
// names (sat_side_by_side.py makes one), else 10 MB of the fixtures' bodies.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/exchange_classes.h"
#include "host/partdoc/exchange_formats.h"
#include "host/partdoc/iz_converter.h"
#include "host/partdoc/part_document.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"
#include "platform/com/bstr.h"
#include "platform/win32/registry.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kTargetBytes = 10u << 20;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  return read.str();
}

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

// Copies of the two bodies another program wrote, up to 10 MB.
std::string FixtureCopies() {
  size_t perCopy = 0;
  const std::string records = RecordsOf(ReadText(std::string(SAT_FIXTURE_DIR) + "/cube_and_prism.sat"), &perCopy);
  const size_t copies = kTargetBytes / records.size() + 1;
  std::string body;
  for (size_t copy = 0; copy < copies; ++copy) body += Shifted(records, copy * perCopy);
  // The bodies are not the file's leading records, so the header gives no
  // count and every body is taken as saved.
  return "700 0 0 0 \n@26 ezdxf v0.18.1 ACIS Builder @12 ACIS 32.0 NT @24 Mon Jan 05 10:00:00 2026 \n"
         "1 9.9999999999999995e-007 1e-010 \n" +
         body + "End-of-ACIS-data\n";
}

// The file measured, written once where the exchange can read it.
const fs::path& SatFile() {
  static const fs::path path = [] {
    if (const char* named = std::getenv("SAT_BENCHMARK_FILE"); named != nullptr && named[0] != '\0') {
      return fs::path(named);
    }
    const fs::path made = fs::temp_directory_path() / "sat_benchmark.sat";
    std::ofstream(made, std::ios::binary) << FixtureCopies();
    return made;
  }();
  return path;
}

const std::string& SatText() {
  static const std::string text = ReadText(SatFile());
  return text;
}

// The host's exchange set up as sketch-host sets it up.
class Exchange {
 public:
  Exchange() {
    std::string error;
    if (!platform::LoadRegistryFile(host::LibraryFolder() + "/registry.json", &error)) {
      std::cerr << "sat_benchmarks: " << error << "\n";
    }
    cookies_ = host::ServePartExchangeClasses();
  }
  ~Exchange() { host::RevokePartExchangeClasses(cookies_); }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  // Between the file and the part document, either way.
  HRESULT Convert(host::PartDocument& parts, const fs::path& file, bool toFile) {
    host::ComPtr<IZConverter> converter;
    const HRESULT made = ZCoCreateInstance(catalogue::CLSID_PartConverter, nullptr, CLSCTX_INPROC_SERVER,
                                           IZConverter::iid, reinterpret_cast<void**>(converter.Out()));
    if (FAILED(made)) return made;
    const std::u16string widePath = platform::Utf8ToUtf16(file.string());
    STGMEDIUM fileMedium;
    fileMedium.lpszFileName = const_cast<OLECHAR*>(widePath.c_str());
    STGMEDIUM documentMedium;
    documentMedium.pUnk = parts.Unknown();
    FORMATETC fileFormat;
    fileFormat.cfFormat = static_cast<CLIPFORMAT>(host::ExchangeFormat(host::kAcisBodyFormat));
    FORMATETC documentFormat;
    documentFormat.cfFormat = static_cast<CLIPFORMAT>(host::ExchangeFormat(host::kPartDocumentFormat));
    LONG count = 0;
    return toFile ? converter->Convert(&documentMedium, &documentFormat, &fileFormat, &fileMedium, nullptr, &count, 0)
                  : converter->Convert(&fileMedium, &fileFormat, &documentFormat, &documentMedium, nullptr, &count, 0);
  }

 private:
  std::vector<DWORD> cookies_;
};

// Import into a fresh part document, then export all its parts: what the
// host program's import and export statements do, file to file.
void ImportExportSat(benchmark::State& state) {
  Exchange exchange;
  const fs::path& source = SatFile();
  const fs::path exported = fs::temp_directory_path() / "sat_benchmark_exported.sat";
  for (auto _ : state) {
    host::ComPtr<host::PartDocument> parts = host::PartDocument::Create();
    if (exchange.Convert(*parts.Get(), source, false) != S_OK || parts->models().parts().empty()) {
      state.SkipWithError("the file does not import");
      break;
    }
    if (exchange.Convert(*parts.Get(), exported, true) != S_OK) {
      state.SkipWithError("the parts do not export");
      break;
    }
    state.PauseTiming();
    parts.Reset();
    state.ResumeTiming();
  }
  std::error_code ignored;
  fs::remove(exported, ignored);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(source)));
}

void RestoreSat(benchmark::State& state) {
  const std::string& text = SatText();
  for (auto _ : state) {
    ENTITY_LIST list;
    if (!RestoreSatText(text, list).ok()) state.SkipWithError("the file does not restore");
    state.PauseTiming();
    DiscardEntityStoresOf(list);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void SaveSat(benchmark::State& state) {
  ENTITY_LIST list;
  if (!RestoreSatText(SatText(), list).ok()) state.SkipWithError("the file does not restore");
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

BENCHMARK(ImportExportSat)->Unit(benchmark::kMillisecond);
BENCHMARK(RestoreSat)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

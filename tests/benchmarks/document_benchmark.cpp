// Cost of filing, saving and loading documents as they grow: every step
// should cost the same per element from a thousand to a hundred thousand,
// and loading as much for groups nested one in the next as for loose lines.
// Saving and loading go through files of mixed kinds, as the host program
// does, and report the peak resident size while loading.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/curves2d/line2d.h"
#include "host/elements/group_element.h"

namespace {

// No document is passed in, so the lines rely on the application the caller has just started. They
// stand side by side 1 mm apart, each 10 mm tall.
void FileLines(int count) {
  for (int i = 0; i < count; ++i) {
    Line2d line{};
    CreateLine2dFromPoints(&line, Point2d{i * 1.0, 0.0}, Point2d{i * 1.0, 10.0});
    HCreateLine2d(nullptr, &line, nullptr, nullptr, 0);
  }
}

// Each round starts its own application, so every round files into a document that holds none of
// the earlier rounds' lines. Starting the application is timed with the filing; shutting it down
// is not.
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

// Entry `i` of a drawing of every kind, 0.5 mm to 500 mm across, spread
// over a field of 24 m by 15 m; a dimension measures a line before it and a
// group holds the line after it.
nlohmann::json MixedElement(int i) {
  // Entries fill rows of 400 at a 60 mm pitch, and the integer division below gives the row: entry
  // 401 stands at (60, 60).
  const double x = (i % 400) * 60.0;
  const double y = (i / 400) * 60.0;
  // The remainder keeps sizes from 0.5 up to just under 500 without a random source, so each run
  // draws the same document. Entry 14 gives 522.2, which leaves 22.7 and a size of 23.2. Most
  // sizes exceed the pitch, so neighbours overlap.
  const double size = 0.5 + std::fmod(i * 37.3, 499.5);
  const nlohmann::json at = {x, y};
  const nlohmann::json far = {x + size, y + size / 3.0};
  nlohmann::json geometry;
  const char* kind = "line";
  int owner = 0;
  switch (i % 12) {
    case 0:
      geometry = {{"start", at}, {"end", far}};
      break;
    case 1:
      kind = "arc";
      geometry = {{"center", at}, {"radius", size / 2.0}, {"sense", "counterclockwise"}, {"startAngle", 0.3}, {"sweepAngle", 2.0}};
      break;
    case 2:
      kind = "circle";
      geometry = {{"center", at}, {"orientation", 0.0}, {"radius", size / 2.0}, {"sense", "counterclockwise"}};
      break;
    case 3:
      kind = "ellipse";
      geometry = {{"center", at},          {"orientation", 0.5},
                  {"primaryRadius", size / 2.0}, {"secondaryRadius", size / 4.0}, {"sense", "counterclockwise"}};
      break;
    case 4:
      kind = "elliptical-arc";
      geometry = {{"center", at},          {"orientation", 0.0}, {"primaryRadius", size / 2.0}, {"secondaryRadius", size / 5.0},
                  {"sense", "clockwise"}, {"startAngle", 0.25}, {"sweepAngle", 2.5}};
      break;
    case 5:
      kind = "bspline";
      // Eight knots are the four poles plus the order of four; the fourfold end knots make the
      // curve start at the first pole and end at the last.
      geometry = {{"form", 1},
                  {"knots", {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}},
                  {"order", 4},
                  {"poles", {at, {x + size / 3.0, y + size}, {x + 2.0 * size / 3.0, y - size / 2.0}, far}}};
      break;
    case 6:
      kind = "point";
      geometry = {{"position", at}};
      break;
    case 7:
      kind = "rectangle";
      geometry = {{"angle", 0.25}, {"height", size / 2.0}, {"origin", at}, {"width", size}};
      break;
    case 8:
      kind = "text-box";
      geometry = {{"height", 3.5}, {"origin", at}, {"text", "Note " + std::to_string(i)}, {"width", 40.0}};
      break;
    case 9: {
      // The measured line is entry i - 9, a case 0 line, and its ends are worked out again by the
      // formulas above so that the points lie on it. Its row has to come from its own index: entry
      // 405 is in the second row at (300, 60), but its line, entry 396, is in the first at (23760,
      // 0).
      const double measuredX = ((i - 9) % 400) * 60.0;
      const double measuredY = ((i - 9) / 400) * 60.0;
      const double measuredSize = 0.5 + std::fmod((i - 9) * 37.3, 499.5);
      const nlohmann::json start = {measuredX, measuredY};
      kind = "dimension";
      geometry = {{"measures", "length"},
                  {"points", {start, {measuredX + measuredSize, measuredY + measuredSize / 3.0}}},
                  {"elements", {i - 8}},
                  {"picks", {start}},
                  {"driving", false},
                  {"secondFlag", false}};
      break;
    }
    case 10:
      kind = "group";
      geometry = nlohmann::json::object();
      break;
    default:
      // Ids are one more than the index, so owner i names entry i - 1: entry 11 belongs to the
      // group with id 11, which is entry 10.
      geometry = {{"start", at}, {"end", far}};
      owner = i;  // the group just before
      break;
  }
  // Dimensions and owned lines refer only to smaller ids, so a document cut off at any count still
  // holds everything its entries name.
  return {{"id", i + 1},
          {"kind", kind},
          {"owner", owner},
          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
          {"geometry", std::move(geometry)}};
}

nlohmann::json MixedDocument(int count) {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < count; ++i) elements.push_back(MixedElement(i));
  return {{"format", "sketch-document/1"}, {"elements", std::move(elements)}};
}

// The resident size in megabytes, now and at its peak since ResetPeak.
double ResidentMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The field is matched at the start of the line, and the number is read up to its kB unit:
    // 204800 kB returns 200. If the field is not found the result is 0.
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
  }
  return 0.0;
}

void ResetPeak() {
  malloc_trim(0);  // what earlier rounds freed is not counted again
  // Writing 5 here makes Linux set VmHWM back to the present resident size, which is why the trim
  // comes first. The temporary stream closes at the end of the statement, so the reset is done
  // before the function returns.
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Builds the document in an application of its own and shuts that down before returning, so
// callers start from the file alone. The caller removes the file.
std::filesystem::path SavedMixedDocument(int count) {
  auto application = host::Application::Start();
  std::string error;
  if (!host::LoadDocument(application->document(), MixedDocument(count), &error)) {
    std::fprintf(stderr, "the mixed document is refused: %s\n", error.c_str());
    std::abort();
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("document_benchmark_" + std::to_string(count) + ".json");
  std::ofstream(path, std::ios::binary) << host::SaveDocumentText(application->document());
  application->Shutdown();
  return path;
}

// The document's text made as the host program saves it.
void SaveDocument(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path path = SavedMixedDocument(count);
  auto application = host::Application::Start();
  std::ifstream file(path, std::ios::binary);
  std::string error;
  host::LoadDocumentText(application->document(), file, &error);
  for (auto _ : state) {
    // Timed are both the making of the text and its writing; the temporary stream is closed within
    // the round. Each round overwrites the file the document was loaded from.
    std::ofstream(path, std::ios::binary) << host::SaveDocumentText(application->document());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  application->Shutdown();
  std::filesystem::remove(path);
}

// A saved file read into a newly started application, as `--load` does.
void LoadDocument(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path path = SavedMixedDocument(count);
  double peak = 0.0;
  double growth = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto application = host::Application::Start();
    // The reset follows the start of the application and comes before the first reading, so that
    // the growth counts only what loading adds: 40 MB before and a peak of 190 give 150.
    ResetPeak();
    const double before = ResidentMegabytes("VmRSS");
    state.ResumeTiming();
    std::ifstream file(path, std::ios::binary);
    std::string error;
    if (host::LoadDocumentText(application->document(), file, &error) != host::TextLoad::kLoaded) {
      // This does not leave the loop body, so the application is still shut down below.
      state.SkipWithError(error.c_str());
    }
    state.PauseTiming();
    // The largest value over the rounds is kept, not the last or the mean.
    peak = std::max(peak, ResidentMegabytes("VmHWM"));
    growth = std::max(growth, ResidentMegabytes("VmHWM") - before);
    application->Shutdown();
    state.ResumeTiming();
  }
  state.counters["peak_rss_MB"] = peak;
  state.counters["load_growth_MB"] = growth;
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  std::filesystem::remove(path);
}

// Each group holds the one before it.
void LoadNestedGroups(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto application = host::Application::Start();
  host::ComPtr<host::GroupElement> inner;
  // Each new group takes in the previous one, so the depth equals the count: with three, the third
  // holds the second, which holds the first.
  for (int i = 0; i < count; ++i) {
    auto group = host::GroupElement::Create();
    application->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr);
    if (inner) group->AddMember(inner->Unknown(), nullptr);
    inner = std::move(group);
  }
  const nlohmann::json saved = host::SaveDocument(application->document());
  // Lets go of the outermost group, so that this function holds no element while the loads run.
  inner.Reset();
  std::string error;
  // The loads start from JSON already in memory and go into the same application, so reading a
  // file, parsing text and starting up are not in the time.
  for (auto _ : state) benchmark::DoNotOptimize(host::LoadDocument(application->document(), saved, &error));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  application->Shutdown();
}

// The sizes are 1,000, 10,000 and 100,000. Complexity without an argument picks the best fitting
// growth curve, using the count each function passes to SetComplexityN.
BENCHMARK(CreateAndFileLines)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SaveDocument)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LoadDocument)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LoadNestedGroups)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();

// Cost of locating in a view as the drawing grows (at a point, and in a
// fence over a hundredth of the drawing), and of repainting a view with a
// display list of a thousand records.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "framework/display/display_2d.h"
#include "host/application/application.h"
#include "host/curves2d/line2d.h"
#include "host/elements/line_element.h"
#include "host/locate/iz_locate_hits.h"
#include "host/render/iz_display_list.h"
#include "host/render/iz_graphic_sets.h"
#include "host/render/view_set.h"
#include "host/zengine/graphic_context.h"
#include "host/zengine/iz_geometry_draw.h"

namespace {

using host::ComPtr;
using host::QueryPtr;

// Short lines at a constant density: the drawing's side grows with the
// square root of the count, so a locate meets as many lines at every size.
constexpr double kSpacing = 3.0;
constexpr double kLineLength = 2.0;
constexpr double kScale = 0.1;  // millimetres per pixel
// The locate aperture in pixels, passed as the x of the second vertex of a point locate.
constexpr int kAperture = 5;

// A running application with its random lines, the side of the square their starts fall in, and
// points known to lie on some of the lines. Whoever receives it calls Shutdown on the application.
struct Drawing {
  ComPtr<host::Application> application;
  double side = 0.0;
  std::vector<Point2d> probes;
};

// Starts fall in a square of side 3 * sqrt(count): about 95 mm for 1,000 lines and 949 mm for
// 100,000, which keeps one line per 9 square millimetres at either size. The fixed seed gives the
// same drawing on each run of a build.
Drawing MakeDrawing(int count) {
  Drawing drawing;
  drawing.application = host::Application::Start(host::ViewWindow{800, 600, kScale, 0.0, 0.0});
  drawing.side = kSpacing * std::sqrt(static_cast<double>(count));
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0.0, drawing.side);
  std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
  for (int i = 0; i < count; ++i) {
    // Braced initialisers are evaluated left to right, so x is drawn before y whatever the
    // compiler.
    const Point2d start{place(random), place(random)};
    const double angle = turn(random);
    const Point2d end{start.x + kLineLength * std::cos(angle), start.y + kLineLength * std::sin(angle)};
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    drawing.application->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    // The middle of every 97th line becomes a probe, so a locate there has a line to find. The
    // first line always gives one; 1,000 lines give 11 probes and 100,000 give 1,031.
    if (i % 97 == 0) drawing.probes.push_back(Point2d{(start.x + end.x) / 2, (start.y + end.y) / 2});
  }
  return drawing;
}

// Counts the hits of one query. A fresh result array is made per call, so no earlier hits are
// counted, and its creation is part of the time measured.
LONG Locate(host::View& view, const LocateCriteria& criteria) {
  ComPtr<IZLocateHits> result;
  CreateStdZLocateInfoArray(IZLocateHits::iid, reinterpret_cast<void**>(result.Out()), 0, 0, 0, nullptr);
  view.Locate(&criteria, 0, result.Get());
  LONG count = 0;
  result->GetCount(&count);
  return count;
}

void LocateAtPoint(benchmark::State& state) {
  Drawing drawing = MakeDrawing(static_cast<int>(state.range(0)));
  host::View& view = drawing.application->view();
  // A point locate takes two vertices: the point in pixels, then the aperture.
  const POINT first[] = {view.ToPixel(drawing.probes[0].x, drawing.probes[0].y), POINT{kAperture, 0}};
  Locate(view, LocateCriteria{0, kLocateAtPoint, 2, first});  // the index is built on first use
  std::size_t next = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    // Cycles through the probes, so the figure averages over many places and does not time one
    // spot again and again.
    const Point2d at = drawing.probes[next++ % drawing.probes.size()];
    const POINT vertices[] = {view.ToPixel(at.x, at.y), POINT{kAperture, 0}};
    hits += Locate(view, LocateCriteria{0, kLocateAtPoint, 2, vertices});
  }
  // Reported as hits per iteration. At constant density it should stay about level across the
  // sizes; a change there means that the times no longer compare like with like.
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
  drawing.application->Shutdown();
}

// Unlike the point locate, the fence grows with the drawing: about 9.5 mm a side at 1,000 lines
// and 95 mm at 100,000. The hits, and the work of collecting them, grow in proportion to the
// count.
void LocateInFence(benchmark::State& state) {
  Drawing drawing = MakeDrawing(static_cast<int>(state.range(0)));
  host::View& view = drawing.application->view();
  // A tenth of the side each way: a hundredth of the drawing.
  const double low = 0.45 * drawing.side;
  const double high = 0.55 * drawing.side;
  const POINT a = view.ToPixel(low, low);
  const POINT b = view.ToPixel(high, high);
  // The fence is a closed polygon, so its first corner is repeated as the fifth vertex.
  const POINT vertices[] = {a, POINT{a.x, b.y}, b, POINT{b.x, a.y}, a};
  std::int64_t hits = 0;
  for (auto _ : state) hits += Locate(view, LocateCriteria{0, kLocateInFence, 5, vertices});
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
  drawing.application->Shutdown();
}

// A display list of line records, drawn into its own graphic set.
class RecordList final : public host::ComObject<IZDisplayList> {
 public:
  static ComPtr<RecordList> Create(IZViewSet* viewSet) {
    return ComPtr<RecordList>::Adopt(new RecordList(viewSet));
  }
  // Creates the graphic set on the first call only, then adds that same set to the graphics of the
  // view.
  HRESULT UpdateGraphicSet(IUnknown* view) override {
    if (setId_ == 0) sets_->CreateGraphicSet(&setId_, 1);
    ComPtr<IUnknown> viewGraphics;
    QueryPtr<IZViewGraphics>(view)->GetGraphicSet(1, viewGraphics.Out());
    return sets_->AddToViewGraphics(setId_, viewGraphics.Get());
  }
  HRESULT Detach(IUnknown*) override { return S_OK; }
  HRESULT GetStoredValue(LONG*) override { return E_NOTIMPL; }
  // Drawing takes place between opening and closing the list's own set, so UpdateGraphicSet must
  // have created it first.
  HRESULT Draw(IUnknown* view, LONG) override {
    GraphicContext context;
    ConstructGraphicContext(view, kContextTemporary, &context);
    sets_->OpenGraphicSet(setId_);
    DrawOverride override;
    // The mask names the fields of the override that are filled in; colour and width are set anew
    // for each record.
    override.mask = kOverrideColour | kOverrideWidth;
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Colours alternate between black and blue, and every third record is twice as wide: record
      // 0 is black at 2.0, 1 blue at 1.0, 2 black at 1.0, 3 blue at 2.0. Neighbours thus always
      // differ in colour.
      override.colour = RGB(0, 0, i % 2 ? 255 : 0);
      override.width = i % 3 ? 1.0 : 2.0;
      draw_->Draw(&records[i], kCurveKindLine, nullptr, &override);
    }
    return sets_->CloseGraphicSet(setId_);
  }
  HRESULT BeginDynamicsReport(LONG, IUnknown*, LONG) override { return E_NOTIMPL; }
  HRESULT ShowChangedObjects(LONG, IZEnumDynamicsChanges*, LONG) override { return E_NOTIMPL; }
  HRESULT EndDynamicsReport(LONG) override { return E_NOTIMPL; }

  // Filled directly by the benchmark after Create; Draw reads it afresh each time.
  std::vector<Line2d> records;

 private:
  explicit RecordList(IZViewSet* viewSet)
      : sets_(QueryPtr<IZGraphicSets>(viewSet)), draw_(QueryPtr<IZGeometryDraw>(viewSet)) {}
  ComPtr<IZGraphicSets> sets_;
  ComPtr<IZGeometryDraw> draw_;
  // Zero until UpdateGraphicSet has made the set.
  LONG setId_ = 0;
};

void PaintDisplayList(benchmark::State& state) {
  auto application = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
  host::View& view = application->view();
  auto list = RecordList::Create(&host::ViewSetOf(view));
  std::mt19937 random(5);
  // The view is 800 x 600 pixels at 0.1 mm each, so these ranges keep the lines within an 80 x 60
  // mm area of the same size.
  std::uniform_real_distribution<double> x(0.0, 80.0);
  std::uniform_real_distribution<double> y(0.0, 60.0);
  for (int i = 0; i < state.range(0); ++i) {
    Line2d line{};
    CreateLine2dFromPoints(&line, Point2d{x(random), y(random)}, Point2d{x(random), y(random)});
    list->records.push_back(line);
  }
  host::ViewSetOf(view).AddDisplayList(list->Unknown(), nullptr);
  for (auto _ : state) host::ViewSetOf(view).Paint(view);
  // The list is taken out of the view set before the application goes down.
  host::ViewSetOf(view).RemoveDisplayList(list->Unknown());
  application->Shutdown();
}

// The command framework's own typed-geometry list with the same records: its
// walk over the records and their attributes allocates nothing per record.
void PaintGeometryList(benchmark::State& state) {
  auto application = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
  host::View& view = application->view();
  std::mt19937 random(5);
  std::uniform_real_distribution<double> x(0.0, 80.0);
  std::uniform_real_distribution<double> y(0.0, 60.0);
  const auto count = static_cast<std::size_t>(state.range(0));
  // Four parallel arrays: index i gives the geometry, kind, weight and colour of one record.
  std::vector<DisplayGeometry> records(count);
  std::vector<char> types(count, kCurveKindLine);
  std::vector<int> weights(count);
  std::vector<COLORREF> colours(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The same seed and ranges, drawn from in the same order as in PaintDisplayList, give the same
    // lines, so the two figures can be compared.
    CreateLine2dFromPoints(&records[i].line, Point2d{x(random), y(random)}, Point2d{x(random), y(random)});
    // Every third record gets the heavier weight, matching the records drawn at width 2.0 in
    // RecordList.
    weights[i] = i % 3 ? 0 : 1;
    colours[i] = RGB(0, 0, i % 2 ? 255 : 0);
  }
  {
    // The inner scope destroys the list before Shutdown, while the arrays handed to it are still
    // alive.
    ZDisplay2d list;
    list.SetGeometries(view.Unknown(), 1, records.data(), types.data(), static_cast<int>(count), nullptr,
                       weights.data(), colours.data());
    for (auto _ : state) host::ViewSetOf(view).Paint(view);
  }
  application->Shutdown();
}

// Sizes of 1,000, 10,000 and 100,000 lines. With the density constant, growth in the point
// locate's time comes from the search and not from more hits.
BENCHMARK(LocateAtPoint)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateInFence)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMicrosecond);
// The empty list gives the cost of clearing the raster, for comparison.
BENCHMARK(PaintDisplayList)->Arg(0)->Arg(1'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintGeometryList)->Arg(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of one inference at the cursor (search, snap, solve of a locked
// length) in drawings of a hundred to ten thousand lines: the engine's share
// of a pointer move.
#include <benchmark/benchmark.h>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/line2d.h"
#include "host/elements/line_element.h"
#include "host/inference/inference_engine.h"

namespace {

using host::ComPtr;

class StayCallback final : public host::ComObject<IZPointCallback> {
 public:
  HRESULT PointChanged(const Point2d*) override { return S_OK; }
};

// Enumerates a single operand, once per Reset. The constructor takes no reference on the element,
// so the caller must keep it alive as long as the enumerator may be read.
class OneOperand final : public host::ComObject<IZEnumOperands> {
 public:
  OneOperand(IUnknown* element, LONG keyPoint) : operand_{element, keyPoint} {}
  // Follows the COM enumerator protocol: S_OK only when the full count was delivered. Asked for 1,
  // the first call copies 1 and answers S_OK, the second copies 0 and answers S_FALSE; asked for 2
  // at the start, it copies 1 and answers S_FALSE.
  HRESULT Next(ULONG count, RelationOperand* out, ULONG* fetched) override {
    const ULONG copied = count > 0 && !done_ ? 1 : 0;
    if (copied == 1) {
      out[0] = operand_;
      // The receiver of an enumerated interface pointer owns a reference and releases it, so one
      // is added for it here.
      operand_.element->AddRef();
      done_ = true;
    }
    if (fetched != nullptr) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override {
    done_ = false;
    return S_OK;
  }
  HRESULT Clone(IZEnumOperands**) override { return E_NOTIMPL; }

 private:
  RelationOperand operand_;
  bool done_ = false;
};

class OneValue final : public host::ComObject<IZEnumValues> {
 public:
  explicit OneValue(double value) : value_(value) {}
  HRESULT Next(ULONG count, double* out, ULONG* fetched) override {
    const ULONG copied = count > 0 && !done_ ? 1 : 0;
    if (copied == 1) out[0] = value_;
    done_ = true;
    if (fetched != nullptr) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override { return S_OK; }
  HRESULT Clone(IZEnumValues**) override { return E_NOTIMPL; }

 private:
  double value_;
  bool done_ = false;
};

// The returned pointer shares ownership of the element, which therefore outlives the local `line`.
ComPtr<IUnknown> MakeLine(Point2d start, Point2d end) {
  auto line = host::LineElement::Create();
  Line2d record{};
  CreateLine2dFromPoints(&record, start, end);
  line->SetCurve(&record);
  return ComPtr<IUnknown>::Share(line->Unknown());
}

void OneInference(benchmark::State& state) {
  auto application = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
  // A grid of short lines, ten millimetres apart.
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    // A hundred lines to a row: i = 250 starts at (500, 20) and ends at (506, 23).
    const Point2d start{10.0 * (i % 100), 10.0 * (i / 100)};
    auto line = MakeLine(start, {start.x + 6.0, start.y + 3.0});
    application->document().AddObject(line.Get(), nullptr, nullptr, nullptr);
  }
  ComPtr<IZInferenceEngine> engine;
  ZCoCreateInstance(host::InferenceEngine::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZInferenceEngine::iid,
                    reinterpret_cast<void**>(engine.Out()));
  // With every listed relationship class enabled, the figure covers the engine's full set of
  // candidates.
  for (const host::RelationshipClassInfo& info : host::kRelationshipClasses) engine->EnableRelationClass(info.classId);
  const InferenceLocateSettings settings{8, {0, 0, 0}, 1, 1, 1, 0};
  engine->SetLocateSettings(&settings);

  // The line being placed, from a fixed start with its length locked.
  auto dynamic = MakeLine({203.0, 104.0}, {210.0, 104.0});
  application->document().AddObject(dynamic.Get(), nullptr, nullptr, nullptr);
  // The dynamic line is a member of the document like the grid lines, so the engine has to be told
  // which element is being placed. Its key point 1, the end, is the one dragged.
  engine->SetDynamicElement(dynamic.Get(), nullptr);
  engine->SetDragKeyPoint(1);
  LONG id = 0;
  // Key point 0 is the line's start; the -1 used for the length relation below stands for the line
  // as a whole.
  auto fix = ComPtr<IZEnumOperands>::Adopt(new OneOperand(dynamic.Get(), 0));
  engine->AddRelation(kRelationFix, fix.Get(), &id);
  auto whole = ComPtr<IZEnumOperands>::Adopt(new OneOperand(dynamic.Get(), -1));
  engine->AddRelation(kRelationLength, whole.Get(), &id);
  auto length = ComPtr<IZEnumValues>::Adopt(new OneValue(8.0));
  // The second AddRelation overwrote `id`, so the value goes to the length relation and not to the
  // fix. Adding the relations in the other order would send it to the wrong one.
  engine->SetRelationValues(id, length.Get());

  auto callback = ComPtr<StayCallback>::Adopt(new StayCallback);
  auto keyPoints = host::QueryPtr<IZKeyPoints>(dynamic.Get());
  IUnknown* view = application->view().Unknown();
  // The two remainders of `step` below have periods 7 and 5, so the pointer takes 35 different
  // positions before the first comes round again, and no two moves in a row are alike.
  int step = 0;
  for (auto _ : state) {
    // The pointer wanders around the end of a line of the grid.
    const Point3d pointer{206.0 + 0.05 * (step % 7), 103.0 + 0.05 * (step % 5), 0.0};
    ++step;
    // Puts the dragged end back at the pointer before each inference. At (206, 103) the line from
    // (203, 104) is about 3.16 long, so the locked length of 8 gives the solve real work each
    // time.
    keyPoints->SetKeyPoint(1, &pointer);
    const Point2d cursor{pointer.x, pointer.y};
    engine->SetCursorPoint(view, &cursor);
    ComPtr<IZInferredRelation> first, second;
    engine->Infer(callback.Get(), view, nullptr, first.Out(), second.Out());
    benchmark::DoNotOptimize(first.Get());
  }
  // The engine is released while the application it worked on is still running.
  engine.Reset();
  application->Shutdown();
}
BENCHMARK(OneInference)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of a script's Count and of Item of the last member, through IDispatch,
// on the hole-circle collection of a document of 10,000 hole circles: each
// walks the document's members once.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/class_ids.h"
#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "platform/com/dispatch.h"
#include "platform/win32/registry.h"
#include "tests/fixtures/registered_application.h"

namespace {

constexpr int kHoleCircles = 10000;

// Starts the application and fills its hole-circle collection, then shuts it down on destruction.
// The benchmarks build one before their timed loop, so the 10,000 calls of Add stay out of the
// figures.
class Drawing {
 public:
  Drawing() {
    std::string error;
    application_ = StartRegisteredApplication(&error);
    host::ComPtr<IUnknown> collection;
    // The document is passed as the outer object, so the collection is aggregated into it. COM
    // lets an aggregated creation ask for IID_IUnknown only, hence the separate query for
    // IDispatch.
    CoCreateInstance(catalogue::CLSID_HoleCircleCollection, application_->document().Unknown(),
                     CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(collection.Out()));
    holes_ = host::QueryPtr<IDispatch>(collection.Get());
    for (int i = 0; i < kHoleCircles; ++i) {
      VARIANT result;
      VARIANT arguments[2];
      // IDispatch takes arguments last first: arguments[1] is Add's first parameter and
      // arguments[0] its second, so i = 3 calls Add(0, 3).
      arguments[0].vt = arguments[1].vt = VT_R8;
      arguments[0].dblVal = i;
      arguments[1].dblVal = 0;
      Call(u"Add", arguments, 2, &result);
      VariantClear(&result);
    }
  }
  ~Drawing() {
    // Left to the member's own destruction, this reference would be released only after Shutdown
    // had run.
    holes_.Reset();
    application_->Shutdown();
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // Looks the id up by name on each call, so the timed loops pay for GetIDsOfNames as well as
  // Invoke. The caller lays the arguments out last first.
  HRESULT Call(const char16_t* member, VARIANT* reversed, UINT count, VARIANT* result) {
    std::u16string name = member;
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    holes_->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    DISPPARAMS parameters{reversed, nullptr, count, 0};
    return holes_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &parameters, result, nullptr,
                          nullptr);
  }

 private:
  host::ComPtr<host::Application> application_;
  host::ComPtr<IDispatch> holes_;
};

void BM_CountHoleCircles(benchmark::State& state) {
  Drawing drawing;
  for (auto _ : state) {
    VARIANT result;
    if (FAILED(drawing.Call(u"Count", nullptr, 0, &result)) || result.lVal != kHoleCircles) {
      state.SkipWithError("Count did not answer every hole circle");
    }
  }
}
BENCHMARK(BM_CountHoleCircles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ItemOfTheLastHoleCircle(benchmark::State& state) {
  Drawing drawing;
  for (auto _ : state) {
    VARIANT index;
    index.vt = VT_I4;
    // Item counts from 1, so the last member's index equals the count.
    index.lVal = kHoleCircles;
    VARIANT result;
    if (FAILED(drawing.Call(u"Item", &index, 1, &result)) || result.vt != VT_DISPATCH || result.pdispVal == nullptr) {
      state.SkipWithError("Item did not answer the last hole circle");
    }
    // The answer holds a reference to the item, which would leak on each iteration without this.
    VariantClear(&result);
  }
}
BENCHMARK(BM_ItemOfTheLastHoleCircle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();

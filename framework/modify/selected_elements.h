// The walk over the selected elements that modify commands share: each
// element of the select set in selection order.
#pragma once

#include <cstddef>

#include "framework/command/interface_holder.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"

// The select set's elements, fetched some at a time: a modify command reads
// every element of a large selection, and one call per element would cost
// more than the reading.
class SelectedElementBatches {
 public:
  static constexpr std::size_t kBatch = 64;

  SelectedElementBatches() = default;
  ~SelectedElementBatches() { ReleaseBatch(); }
  SelectedElementBatches(const SelectedElementBatches&) = delete;
  SelectedElementBatches& operator=(const SelectedElementBatches&) = delete;

  HRESULT Open(IZSelectSet* selectSet);
  // The next elements into elements(); none left: S_OK and size() 0.
  HRESULT Next();
  IUnknown* const* elements() const { return batch_; }
  std::size_t size() const { return size_; }

 private:
  void ReleaseBatch();

  InterfaceHolder<IEnumUnknown> enumerator_;
  IUnknown* batch_[kBatch] = {};
  std::size_t size_ = 0;
  bool ended_ = false;
};

// Calls apply(IUnknown*) for each selected element in selection order; the
// first failure ends the walk and is answered. No select set: S_OK.
template <class Apply>
HRESULT ForEachSelected(IZSelectSet* selectSet, Apply&& apply) {
  if (selectSet == nullptr) return S_OK;
  SelectedElementBatches batches;
  HRESULT result = batches.Open(selectSet);
  while (SUCCEEDED(result)) {
    result = batches.Next();
    if (FAILED(result)) return result;
    if (batches.size() == 0) return S_OK;
    for (std::size_t index = 0; index < batches.size(); ++index) {
      result = apply(batches.elements()[index]);
      if (FAILED(result)) return result;
    }
  }
  return result;
}

// Fetching the select set's elements batch by batch.
#include "framework/modify/selected_elements.h"

#include <algorithm>

HRESULT SelectedElementBatches::Open(IZSelectSet* selectSet) {
  InterfaceHolder<IUnknown> enumeration;
  const HRESULT result = selectSet->Enumerate(enumeration.Out());
  if (FAILED(result)) return result;
  return QueryInterfaceOf(enumeration.Get(), enumerator_.Out());
}

HRESULT SelectedElementBatches::Next() {
  // Pointers from the previous batch are valid only until this call. Once the walk has ended, the
  // batch stays empty.
  ReleaseBatch();
  if (ended_) return S_OK;
  ULONG fetched = 0;
  const HRESULT result = enumerator_->Next(static_cast<ULONG>(kBatch), batch_, &fetched);
  if (FAILED(result)) return result;
  // When the last elements exactly fill a batch with S_OK, one further call fetches none and ends
  // the walk.
  size_ = result == S_OK || result == S_FALSE ? std::min<std::size_t>(fetched, kBatch) : 0;
  // S_FALSE: fewer than asked for, the last of them.
  ended_ = result != S_OK || size_ == 0;
  return S_OK;
}

void SelectedElementBatches::ReleaseBatch() {
  for (std::size_t index = 0; index < size_; ++index) {
    // Next handed over a reference with each element, and this gives it back.
    batch_[index]->Release();
    batch_[index] = nullptr;
  }
  size_ = 0;
}

// Walking a snapshot of objects as automation values.
#include "host/styles/variant_enumerator.h"

#include <algorithm>

namespace host {

ComPtr<DispatchEnumerator> DispatchEnumerator::Create(std::vector<ComPtr<IUnknown>> objects) {
  return ComPtr<DispatchEnumerator>::Adopt(new DispatchEnumerator(std::move(objects)));
}

HRESULT DispatchEnumerator::Next(ULONG count, VARIANT* values, ULONG* fetched) {
  if (values == nullptr || (fetched == nullptr && count != 1)) return E_POINTER;
  ULONG given = 0;
  while (given < count && next_ < objects_.size()) {
    void* dispatch = nullptr;
    const HRESULT result = objects_[next_]->QueryInterface(IID_IDispatch, &dispatch);
    if (FAILED(result)) {
      for (ULONG i = 0; i < given; ++i) VariantClear(&values[i]);
      if (fetched != nullptr) *fetched = 0;
      return result;
    }
    ++next_;
    VariantInit(&values[given]);
    values[given].vt = VT_DISPATCH;
    values[given].pdispVal = static_cast<IDispatch*>(dispatch);
    ++given;
  }
  if (fetched != nullptr) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

HRESULT DispatchEnumerator::Skip(ULONG count) {
  const std::size_t left = objects_.size() - next_;
  next_ += std::min<std::size_t>(count, left);
  return count <= left ? S_OK : S_FALSE;
}

HRESULT DispatchEnumerator::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT DispatchEnumerator::Clone(IEnumVARIANT** copy) {
  if (copy == nullptr) return E_POINTER;
  auto clone = Create(objects_);
  clone->next_ = next_;
  *copy = clone.Detach();
  return S_OK;
}

}  // namespace host

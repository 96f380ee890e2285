// Walking a snapshot of objects.
#include "host/comkit/object_enumerator.h"

namespace host {

ComPtr<ObjectEnumerator> ObjectEnumerator::Create(std::vector<ComPtr<IUnknown>> objects) {
  return ComPtr<ObjectEnumerator>::Adopt(new ObjectEnumerator(std::move(objects)));
}

HRESULT ObjectEnumerator::Next(ULONG count, IUnknown** objects, ULONG* fetched) {
  if (objects == nullptr || (fetched == nullptr && count != 1)) return E_POINTER;
  ULONG given = 0;
  while (given < count && next_ < objects_.size()) {
    objects[given++] = ComPtr<IUnknown>(objects_[next_++]).Detach();
  }
  if (fetched != nullptr) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Skip(ULONG count) {
  const std::size_t left = objects_.size() - next_;
  next_ += std::min<std::size_t>(count, left);
  return count <= left ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT ObjectEnumerator::Clone(IEnumUnknown** copy) {
  if (copy == nullptr) return E_POINTER;
  auto clone = Create(objects_);
  clone->next_ = next_;
  *copy = clone.Detach();
  return S_OK;
}

}  // namespace host

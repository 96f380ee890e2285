// An enumerator over a snapshot of objects, so that changing the collection
// while walking it is safe. Handout says how one object is given out as an
// item of the enumerator's interface, and how a given item is taken back.
#pragma once

#include <algorithm>
#include <vector>

#include "host/comkit/com_object.h"

namespace host {

template <class Enumerator, class Item, class Handout>
class SnapshotEnumerator final : public ComObject<Enumerator> {
 public:
  static ComPtr<SnapshotEnumerator> Create(std::vector<ComPtr<IUnknown>> objects) {
    return ComPtr<SnapshotEnumerator>::Adopt(new SnapshotEnumerator(std::move(objects)));
  }

  // A failed handout takes back what this call gave, so the caller owns nothing.
  HRESULT Next(ULONG count, Item* items, ULONG* fetched) override {
    if (items == nullptr || (fetched == nullptr && count != 1)) return E_POINTER;
    ULONG given = 0;
    while (given < count && next_ < objects_.size()) {
      const HRESULT result = Handout::Give(objects_[next_].Get(), &items[given]);
      if (FAILED(result)) {
        for (ULONG i = 0; i < given; ++i) Handout::TakeBack(&items[i]);
        if (fetched != nullptr) *fetched = 0;
        return result;
      }
      ++next_;
      ++given;
    }
    if (fetched != nullptr) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }

  HRESULT Skip(ULONG count) override {
    const std::size_t left = objects_.size() - next_;
    next_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

  HRESULT Clone(Enumerator** copy) override {
    if (copy == nullptr) return E_POINTER;
    auto clone = Create(objects_);
    clone->next_ = next_;
    *copy = clone.Detach();
    return S_OK;
  }

 private:
  explicit SnapshotEnumerator(std::vector<ComPtr<IUnknown>> objects) : objects_(std::move(objects)) {}
  std::vector<ComPtr<IUnknown>> objects_;
  std::size_t next_ = 0;
};

}  // namespace host

// Selecting, deselecting and walking the selected elements.
#include "host/zengine/select_set.h"

#include <algorithm>

#include "host/comkit/object_enumerator.h"

namespace host {

std::vector<ComPtr<IUnknown>>::const_iterator SelectSet::Find(IUnknown* identity) const {
  return std::find_if(selected_.begin(), selected_.end(),
                      [identity](const ComPtr<IUnknown>& each) { return each.Get() == identity; });
}

HRESULT SelectSet::Add(IUnknown* element) {
  ComPtr<IUnknown> identity = IdentityOf(element);
  if (!identity) return E_INVALIDARG;
  if (Find(identity.Get()) != selected_.end()) return S_FALSE;
  selected_.push_back(std::move(identity));
  return S_OK;
}

HRESULT SelectSet::Remove(IUnknown* element) {
  ComPtr<IUnknown> identity = IdentityOf(element);
  const auto found = Find(identity.Get());
  if (!identity || found == selected_.end()) return S_FALSE;
  selected_.erase(found);
  return S_OK;
}

HRESULT SelectSet::RemoveAll() {
  selected_.clear();
  return S_OK;
}

HRESULT SelectSet::Enumerate(IUnknown** enumerator) {
  if (enumerator == nullptr) return E_POINTER;
  *enumerator = ObjectEnumerator::Create(selected_).Detach()->Unknown();
  return S_OK;
}

HRESULT SelectSet::Contains(IUnknown* element) {
  ComPtr<IUnknown> identity = IdentityOf(element);
  return identity && Find(identity.Get()) != selected_.end() ? S_OK : S_FALSE;
}

HRESULT SelectSet::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(selected_.size());
  return S_OK;
}

}  // namespace host

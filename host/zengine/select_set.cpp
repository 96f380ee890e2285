// Selecting, deselecting and walking the selected elements.
#include "host/zengine/select_set.h"

#include "host/comkit/object_enumerator.h"

namespace host {

// Entries are keyed by COM identity, so adding an element through a second of its interfaces finds
// the first entry and answers S_FALSE.
HRESULT SelectSet::Add(IUnknown* element) {
  ComPtr<IUnknown> identity = IdentityOf(element);
  if (!identity) return E_INVALIDARG;
  return selected_.Insert(std::move(identity)) ? S_OK : S_FALSE;
}

HRESULT SelectSet::Remove(IUnknown* element) {
  ComPtr<IUnknown> identity = IdentityOf(element);
  // An element without an identity counts as not selected here, whereas Add refuses it with
  // E_INVALIDARG.
  return identity && selected_.Erase(identity.Get()) ? S_OK : S_FALSE;
}

HRESULT SelectSet::RemoveAll() {
  selected_.Clear();
  return S_OK;
}

// The enumerator walks a snapshot, so a caller may add or remove elements while walking it; Detach
// hands its reference to the caller.
HRESULT SelectSet::Enumerate(IUnknown** enumerator) {
  if (enumerator == nullptr) return E_POINTER;
  *enumerator = ObjectEnumerator::Create(selected_.Snapshot()).Detach()->Unknown();
  return S_OK;
}

HRESULT SelectSet::Contains(IUnknown* element) {
  ComPtr<IUnknown> identity = IdentityOf(element);
  return identity && selected_.Contains(identity.Get()) ? S_OK : S_FALSE;
}

HRESULT SelectSet::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(selected_.size());
  return S_OK;
}

}  // namespace host

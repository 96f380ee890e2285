// The object is made by class identifier with the owner as its outer object:
// collections keep that as their owner.
#include "host/comkit/object_for_owner.h"

#include "host/comkit/create_instance.h"

// Hands out the object an owner already keeps for a class, or creates one and offers it to the
// owner; an owner without IZKeptObjects causes a new creation on each call.
HRESULT CreateObjectForOwner(REFCLSID clsid, IUnknown* owner, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (owner == nullptr) return E_POINTER;
  const auto kept = host::QueryPtr<IZKeptObjects>(owner);
  host::ComPtr<IUnknown> object;
  // The result is not checked: an object left empty is what leads to creation.
  if (kept) kept->FindKept(clsid, object.Out());
  if (!object) {
    const HRESULT made = ZCoCreateInstance(clsid, owner, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                           reinterpret_cast<void**>(object.Out()));
    if (FAILED(made)) return made;
    if (kept) kept->Keep(clsid, object.Get());
  }
  return QueryInterfaceOf(object.Get(), out);
}

namespace host {

HRESULT KeptObjects::Find(REFCLSID clsid, IUnknown** object) const {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.clsid == clsid) {
      *object = ComPtr<IUnknown>::Share(entry.object.Get()).Detach();
      return S_OK;
    }
  }
  return S_FALSE;
}

// No check for an existing entry is made; Find answers the first match, so a later duplicate is
// held but not returned.
void KeptObjects::Keep(REFCLSID clsid, IUnknown* object) { entries_.push_back({clsid, ComPtr<IUnknown>::Share(object)}); }

}  // namespace host

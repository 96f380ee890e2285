// GetOwnerOrGroup over the owner an element keeps (the document's root
// group, a group element or the rectangle whose sides it is) and over the
// profile that holds a drawing as its content.
#include "host/elements/owner_or_group.h"

#include "host/comkit/com_object.h"
#include "host/elements/iz_owned_object.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_group.h"

HRESULT GetOwnerOrGroup(IUnknown* object, int query, REFIID riid, void** answer) {
  if (answer == nullptr) return E_POINTER;
  *answer = nullptr;
  if (object == nullptr) return E_INVALIDARG;
  host::ComPtr<IUnknown> owner;
  if (const host::Document* drawing = host::DocumentIfIdentity(object)) {
    owner = host::ComPtr<IUnknown>::Share(drawing->owner());
  } else {
    const auto owned = host::QueryPtr<IZOwnedObject>(object);
    if (!owned) return S_FALSE;
    const HRESULT result = owned->GetOwner(owner.Out());
    if (FAILED(result)) return result;
  }
  if (!owner) return S_FALSE;
  if (query == kAskGroup && !host::QueryPtr<IZGroup>(owner.Get())) return S_FALSE;
  return owner->QueryInterface(riid, answer);
}

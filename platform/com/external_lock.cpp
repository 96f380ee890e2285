// External locks as plain references.
#include "platform/com/external_lock.h"

HRESULT CoLockObjectExternal(IUnknown* object, BOOL lock, BOOL /*lastUnlockReleases*/) {
  if (object == nullptr) return E_INVALIDARG;
  lock != FALSE ? object->AddRef() : object->Release();
  return S_OK;
}

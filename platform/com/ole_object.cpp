// Running locks by the object's identity, so that an unlock gives back only
// a reference a lock took.
#include "platform/com/ole_object.h"

#include <map>

namespace {

// Counts running locks per object in one static map, keyed by the IUnknown pointer so that
// different interfaces of one object share a count.
std::map<IUnknown*, int>& RunningLocks() {
  static std::map<IUnknown*, int> locks;
  return locks;
}

}  // namespace

HRESULT OleLockRunning(IUnknown* object, BOOL lock, BOOL lastUnlockCloses) {
  if (object == nullptr) return E_INVALIDARG;
  IUnknown* identity = nullptr;
  if (FAILED(object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)))) return E_INVALIDARG;
  // The map keeps a bare pointer; the reference each lock adds below keeps it valid.
  identity->Release();
  auto& locks = RunningLocks();
  if (lock != FALSE) {
    ++locks[identity];
    identity->AddRef();
    return S_OK;
  }
  const auto held = locks.find(identity);
  if (held == locks.end()) return S_OK;
  const bool last = --held->second == 0;
  if (last) locks.erase(held);
  // The entry is already gone when Close runs, and the lock's own reference keeps the object alive
  // until the final Release.
  if (last && lastUnlockCloses != FALSE) {
    IOleObject* ole = nullptr;
    if (SUCCEEDED(identity->QueryInterface(IOleObject::iid, reinterpret_cast<void**>(&ole)))) {
      ole->Close(OLECLOSE_NOSAVE);
      ole->Release();
    }
  }
  identity->Release();
  return S_OK;
}

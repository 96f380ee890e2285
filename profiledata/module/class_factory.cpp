// Factories and the creation of the library's objects. A factory counts
// among the things that keep the library loaded (DllCanUnloadNow), though
// not among its objects.
#include "profiledata/module/class_factory.h"

#include "platform/com/external_lock.h"
#include "profiledata/module/module_counts.h"

namespace profiledata {

ProfileDataClassFactory::ProfileDataClassFactory(ObjectMaker make) : make_(make) { Counts().FactoryCreated(); }

ProfileDataClassFactory::~ProfileDataClassFactory() { Counts().FactoryDestroyed(); }

HRESULT ProfileDataClassFactory::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid != IUnknown::iid && riid != IClassFactory::iid) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG ProfileDataClassFactory::AddRef() { return ++references_; }

ULONG ProfileDataClassFactory::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ProfileDataClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // An aggregating object must hold the non-delegating IUnknown.
  if (outer != nullptr && riid != IUnknown::iid) return E_NOINTERFACE;
  AutomationObject* made = make_(outer);
  if (made == nullptr) return E_OUTOFMEMORY;
  // The creation's reference keeps the object alive through initialisation
  // and the query; a failure of either leaves nothing behind.
  IUnknown* inner = made->Inner();
  inner->AddRef();
  HRESULT result = made->Initialize();
  if (SUCCEEDED(result)) result = inner->QueryInterface(riid, object);
  inner->Release();
  return result;
}

HRESULT ProfileDataClassFactory::LockServer(BOOL lock) {
  if (lock != FALSE) {
    ++locks_;
    Counts().ServerLocked();
  } else {
    if (locks_ == 0) return E_UNEXPECTED;
    --locks_;
    Counts().ServerUnlocked();
  }
  return CoLockObjectExternal(this, lock, locks_ == 0);
}

}  // namespace profiledata

// Factories and the creation of the library's objects. A factory counts
// among the things that keep the library loaded (DllCanUnloadNow), though
// not among its objects.
#include "partio/module/class_factory.h"

#include "partio/module/module_counts.h"

namespace partio {

PartExchangeClassFactory::PartExchangeClassFactory(ObjectMaker make) : make_(make) { Counts().FactoryCreated(); }

PartExchangeClassFactory::~PartExchangeClassFactory() { Counts().FactoryDestroyed(); }

HRESULT PartExchangeClassFactory::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid != IUnknown::iid && riid != IClassFactory::iid) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG PartExchangeClassFactory::AddRef() { return ++references_; }

ULONG PartExchangeClassFactory::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT PartExchangeClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr && riid != IUnknown::iid) return E_NOINTERFACE;
  IUnknown* made = make_(outer);
  if (made == nullptr) return E_OUTOFMEMORY;
  // The creation's reference keeps the object alive through the query; the
  // object's last release lowers the count again, so a failed query leaves
  // the count as it was.
  made->AddRef();
  const HRESULT result = made->QueryInterface(riid, object);
  Counts().ObjectCreated();
  made->Release();
  return result;
}

HRESULT PartExchangeClassFactory::LockServer(BOOL lock) {
  if (lock != FALSE) {
    Counts().ServerLocked();
  } else {
    Counts().ServerUnlocked();
  }
  return S_OK;
}

}  // namespace partio

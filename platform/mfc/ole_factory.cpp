// Class factories: registration with the module state, creation of objects
// (alone or inside an outer object), server locks, and the two exports a
// library answers through them.
#include "platform/mfc/ole_factory.h"

#include <new>

#include "platform/mfc/module_state.h"

DEFINE_RUNTIME_CLASS(COleObjectFactory, CCmdTarget, nullptr)

BEGIN_INTERFACE_MAP(COleObjectFactory, CCmdTarget)
  MapInterface<&COleObjectFactory::classFactory_>(),
END_INTERFACE_MAP()

COleObjectFactory::COleObjectFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, BOOL /*multiInstance*/,
                                     const char* progId)
    : clsid_(clsid),
      objectClass_(runtimeClass),
      progId_(progId != nullptr ? progId : ""),
      state_(AfxGetModuleState()) {
  state_->m_factoryList.push_back(this);
}

COleObjectFactory::~COleObjectFactory() { std::erase(state_->m_factoryList, this); }

void COleObjectFactory::RegisterAll() {
  for (COleObjectFactory* factory : AfxGetModuleState()->m_factoryList) factory->registered_ = true;
}

COleObjectFactory* COleObjectFactory::Find(REFCLSID clsid) {
  for (COleObjectFactory* factory : AfxGetModuleState()->m_factoryList) {
    if (factory->registered_ && factory->clsid_ == clsid) return factory;
  }
  return nullptr;
}

HRESULT COleObjectFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (objectClass_ == nullptr || !objectClass_->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget))) return E_UNEXPECTED;
  // The object is built under its own library's state, whoever asks.
  AfxModuleStateScope scope(state_);
  CObject* created = nullptr;
  try {
    created = objectClass_->CreateObject();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (created == nullptr) return E_OUTOFMEMORY;
  auto* target = static_cast<CCmdTarget*>(created);
  if (outer != nullptr) {
    // An aggregated object hands its outer object only its own IUnknown.
    const HRESULT refused = !target->IsAggregationEnabled() ? CLASS_E_NOAGGREGATION
                            : riid != IUnknown::iid         ? E_NOINTERFACE
                                                            : S_OK;
    if (FAILED(refused)) {
      target->InternalRelease();
      return refused;
    }
    target->outer_ = outer;
  }
  const HRESULT result = target->InternalQueryInterface(riid, object);
  // Drops the creator's reference: a failed query deletes the object.
  target->InternalRelease();
  return result;
}

HRESULT COleObjectFactory::LockServer(BOOL lock) {
  if (lock != FALSE) {
    ++state_->m_nLockCount;
  } else if (state_->m_nLockCount > 0) {
    --state_->m_nLockCount;
  }
  return S_OK;
}

HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  COleObjectFactory* factory = COleObjectFactory::Find(clsid);
  if (factory == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
  return factory->InternalQueryInterface(riid, object);
}

HRESULT AfxDllCanUnloadNow() {
  const AFX_MODULE_STATE* state = AfxGetModuleState();
  return state->m_nObjectCount == 0 && state->m_nLockCount == 0 ? S_OK : S_FALSE;
}

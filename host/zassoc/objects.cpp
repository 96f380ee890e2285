// Adding, removing and marking objects. Every reference the engine lets go
// is released after its state is consistent again, because a last Release
// may run an object's code that calls back into the engine.
#include "host/zassoc/objects.h"

#include <utility>
#include <vector>

#include "host/basekit/failure_injection.h"
#include "host/zassoc/engine_state.h"

HRESULT AddAssocObject(IUnknown* object) {
  if (const HRESULT injected = host::InjectedFailure("AddAssocObject"); FAILED(injected)) return injected;
  if (object == nullptr) return E_POINTER;
  host::ComPtr<IUnknown> identity = host::IdentityOf(object);
  if (!identity) return E_NOINTERFACE;
  host::AssocEngine& engine = host::Engine();
  if (engine.objects.contains(identity.Get())) return S_FALSE;
  // A relation created before its input was added still has to see it.
  if (!engine.recomputing) engine.modified.try_emplace(identity.Get(), identity);
  engine.objects.emplace(identity.Get(), std::move(identity));
  return S_OK;
}

HRESULT RemoveAssocObject(IUnknown* object) {
  if (const HRESULT injected = host::InjectedFailure("RemoveAssocObject"); FAILED(injected)) return injected;
  if (object == nullptr) return E_POINTER;
  host::ComPtr<IUnknown> identity = host::IdentityOf(object);
  if (!identity) return E_NOINTERFACE;
  host::AssocEngine& engine = host::Engine();
  if (engine.remover) {
    if (const HRESULT removed = engine.remover(object); FAILED(removed)) return removed;
  }
  std::vector<host::ComPtr<IUnknown>> released;
  if (auto known = engine.objects.find(identity.Get()); known != engine.objects.end()) {
    released.push_back(std::move(known->second));
    engine.objects.erase(known);
  }
  if (auto changed = engine.modified.find(identity.Get()); changed != engine.modified.end()) {
    released.push_back(std::move(changed->second));
    engine.modified.erase(changed);
  }
  host::DropRelationsUsing(identity.Get(), &released);
  return S_OK;
}

// The interface is not looked at: the component libraries report a change
// through the interface they change it with (graphic object, key points,
// style), which is seldom the one a relation reads its input through, so
// any change of an input reruns the relation.
HRESULT MarkAssocObjectModified(IUnknown* object, const IID* /*iid*/) {
  if (const HRESULT injected = host::InjectedFailure("MarkAssocObjectModified"); FAILED(injected)) return injected;
  if (object == nullptr) return E_POINTER;
  host::ComPtr<IUnknown> identity = host::IdentityOf(object);
  if (!identity) return E_NOINTERFACE;
  host::AssocEngine& engine = host::Engine();
  if (engine.changeListener) engine.changeListener(identity.Get());
  if (engine.batchesOpen > 0 && engine.dynamicsReporter) engine.dynamicsChanged.try_emplace(identity.Get(), identity);
  // Changes a recompute routine makes to its own outputs are what the
  // running pass brings the dependents up to date with already.
  if (engine.recomputing) return S_OK;
  engine.modified.try_emplace(identity.Get(), std::move(identity));
  return S_OK;
}

namespace host {

void SetAssocObjectRemover(std::function<HRESULT(IUnknown*)> remover) { Engine().remover = std::move(remover); }

void SetAssocObjectChangeListener(std::function<void(IUnknown*)> listener) {
  Engine().changeListener = std::move(listener);
}

void SetAssocDynamicsReporter(std::function<void(const std::vector<ComPtr<IUnknown>>&)> reporter) {
  Engine().dynamicsReporter = std::move(reporter);
}

}  // namespace host

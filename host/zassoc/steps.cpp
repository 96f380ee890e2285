// The step and batch brackets. They only count: what a closing step has to
// run is the deferred recompute, which lives with the recompute itself.
#include "host/zassoc/steps.h"

#include <map>

#include "host/basekit/failure_injection.h"
#include "host/zassoc/engine_state.h"
#include "host/zassoc/recompute.h"
#include "platform/trace.h"

int BeginAssocStep() {
  host::AssocEngine& engine = host::Engine();
  // A refused step opens nothing; callers close only a step they were given.
  if (FAILED(host::InjectedFailure("BeginAssocStep"))) return 0;
  return ++engine.stepsOpen;
}

int EndAssocStep() {
  host::AssocEngine& engine = host::Engine();
  // A refused close leaves the steps as they are, and says so.
  if (FAILED(host::InjectedFailure("EndAssocStep"))) return engine.stepsOpen;
  if (engine.stepsOpen == 0) {
    platform::Trace("assoc", "step closed while none was open");
    return 0;
  }
  if (--engine.stepsOpen == 0 && engine.recomputeRequested) host::RunDeferredRecompute();
  return engine.stepsOpen;
}

HRESULT BeginAssocBatch() {
  if (const HRESULT injected = host::InjectedFailure("BeginAssocBatch"); FAILED(injected)) return injected;
  ++host::Engine().batchesOpen;
  return S_OK;
}

HRESULT EndAssocBatch() {
  if (const HRESULT injected = host::InjectedFailure("EndAssocBatch"); FAILED(injected)) return injected;
  host::AssocEngine& engine = host::Engine();
  if (engine.batchesOpen == 0) {
    platform::Trace("assoc", "batch closed while none was open");
    return S_FALSE;
  }
  // Changes no pass reported are for nobody once the last batch is closed;
  // let go after the state is clean, as every reference the engine drops.
  std::map<IUnknown*, host::ComPtr<IUnknown>> unreported;
  if (--engine.batchesOpen == 0) unreported.swap(engine.dynamicsChanged);
  return S_OK;
}

// The recompute pass: which relations run, in what order, and what is
// reported. Requests made inside an open step wait for the step to close,
// so a command's changes are brought up to date together.
#include "host/zassoc/recompute.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/basekit/failure_injection.h"
#include "host/zassoc/engine_state.h"
#include "host/zassoc/recompute_order.h"
#include "host/zassoc/routines.h"
#include "platform/trace.h"

namespace host {
namespace {

bool ReadsAny(const AssocRelation& relation, const std::map<IUnknown*, ComPtr<IUnknown>>& modified) {
  for (IUnknown* input : relation.inputIdentities()) {
    if (modified.contains(input)) return true;
  }
  return false;
}

// What a pass has to run for the changes it takes over.
std::vector<AssocRelation*> RelationsToRun(const AssocEngine& engine,
                                           const std::map<IUnknown*, ComPtr<IUnknown>>& modified) {
  std::vector<AssocRelation*> all;
  std::vector<AssocRelation*> changed;
  for (const ComPtr<AssocRelation>& relation : engine.relations) {
    all.push_back(relation.Get());
    if (relation->pending() || ReadsAny(*relation.Get(), modified)) changed.push_back(relation.Get());
  }
  std::vector<AssocRelation*> toRun = WithDependents(changed, all);
  for (AssocRelation* relation : toRun) relation->SetPending(true);
  return toRun;
}

// Cyclic relations are not kept pending: they run again, and are reported
// again, only when one of their inputs changes.
HRESULT ReportCycle(const std::vector<AssocRelation*>& cyclic) {
  if (cyclic.empty()) return S_OK;
  std::string names;
  for (AssocRelation* relation : cyclic) {
    if (!names.empty()) names += ", ";
    names += relation->routine();
    relation->SetPending(false);
  }
  platform::Trace("assoc", "relations depend on each other in a circle: " + names);
  return ASSOC_E_CYCLE;
}

HRESULT RunRelation(AssocRelation& relation) {
  const RecomputeRoutine* found = FindRecomputeRoutine(relation.routine());
  if (found == nullptr) {
    platform::Trace("assoc", "no recompute routine " + relation.routine());
    relation.SetPending(false);
    return S_OK;
  }
  // A copy: the routine may register routines itself.
  const RecomputeRoutine routine = *found;
  platform::Trace("assoc", "recompute " + relation.routine());
  const HRESULT result = routine(relation.arguments());
  if (FAILED(result)) {
    platform::Trace("assoc", "recompute " + relation.routine() + " failed: " + ResultText(result));
    return result;
  }
  relation.SetPending(false);
  return S_OK;
}

// What a pass inside a batch changed goes to the reporter at its end, when
// the dependents have followed.
void ReportDynamics() {
  AssocEngine& engine = Engine();
  if (engine.batchesOpen == 0 || !engine.dynamicsReporter || engine.dynamicsChanged.empty()) return;
  std::vector<ComPtr<IUnknown>> changed;
  for (auto& [identity, object] : std::exchange(engine.dynamicsChanged, {})) changed.push_back(std::move(object));
  // A copy: the reporter's receivers may change what is registered.
  const auto reporter = engine.dynamicsReporter;
  reporter(changed);
}

HRESULT RunPass() {
  AssocEngine& engine = Engine();
  ++engine.recomputesRun;
  engine.recomputeRequested = false;
  engine.recomputing = true;
  // Released after the pass, like every reference the engine lets go.
  const std::map<IUnknown*, ComPtr<IUnknown>> modified = std::exchange(engine.modified, {});
  const RecomputeOrder order = OrderForRecompute(RelationsToRun(engine, modified));
  const HRESULT cycle = ReportCycle(order.cyclic);
  // Held for the pass: a routine may remove objects, and with them relations.
  std::vector<ComPtr<AssocRelation>> running;
  for (AssocRelation* relation : order.order) running.push_back(ComPtr<AssocRelation>::Share(relation));
  HRESULT result = cycle;
  for (const ComPtr<AssocRelation>& relation : running) {
    if (!relation->IsLive()) continue;
    if (const HRESULT ran = RunRelation(*relation.Get()); FAILED(ran)) {
      result = ran;
      break;
    }
  }
  engine.recomputing = false;
  ReportDynamics();
  return result;
}

}  // namespace

void RunDeferredRecompute() {
  if (const HRESULT result = RunPass(); FAILED(result)) {
    platform::Trace("assoc", "recompute at the end of the step failed: " + ResultText(result));
  }
}

}  // namespace host

HRESULT RecomputeAssociations() {
  if (const HRESULT injected = host::InjectedFailure("RecomputeAssociations"); FAILED(injected)) return injected;
  host::AssocEngine& engine = host::Engine();
  // A routine's own request: the running pass covers it.
  if (engine.recomputing) return S_OK;
  if (engine.stepsOpen > 0) {
    engine.recomputeRequested = true;
    return S_OK;
  }
  return host::RunPass();
}

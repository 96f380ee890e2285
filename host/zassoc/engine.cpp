// The engine's one state of the process (the host has one active document at
// a time), its counts, and the reset a closing document needs.
#include "host/zassoc/engine.h"

#include <utility>

#include "host/zassoc/engine_state.h"

namespace host {

AssocEngine& Engine() {
  static AssocEngine engine;
  return engine;
}

void DropRelationsUsing(IUnknown* identity, std::vector<ComPtr<IUnknown>>* released) {
  std::vector<ComPtr<AssocRelation>>& relations = Engine().relations;
  std::erase_if(relations, [&](const ComPtr<AssocRelation>& relation) {
    if (!relation->Uses(identity)) return false;
    relation->Drop(released);
    return true;
  });
}

AssocEngineCounts AssocCounts() {
  const AssocEngine& engine = Engine();
  return {engine.stepsOpen,      engine.batchesOpen,     engine.recomputesRun,
          engine.objects.size(), engine.modified.size(), engine.relations.size()};
}

void ResetAssociationEngine() {
  AssocEngine& engine = Engine();
  // Released only after the state is clean: a last Release may run code that
  // calls back into the engine.
  std::vector<ComPtr<IUnknown>> released;
  for (ComPtr<AssocRelation>& relation : engine.relations) relation->Drop(&released);
  std::vector<ComPtr<AssocRelation>> relations = std::exchange(engine.relations, {});
  std::map<IUnknown*, ComPtr<IUnknown>> objects = std::exchange(engine.objects, {});
  std::map<IUnknown*, ComPtr<IUnknown>> modified = std::exchange(engine.modified, {});
  std::map<IUnknown*, ComPtr<IUnknown>> dynamicsChanged = std::exchange(engine.dynamicsChanged, {});
  engine.stepsOpen = 0;
  engine.batchesOpen = 0;
  engine.recomputesRun = 0;
  engine.recomputeRequested = false;
}

}  // namespace host

// The association engine's state, shared by the files of this library only:
// brackets, the objects it knows, what changed since the last recompute and
// the relations. The component libraries see the free functions instead.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/zassoc/relation_record.h"

namespace host {

struct AssocEngine {
  int stepsOpen = 0;
  int batchesOpen = 0;
  int recomputesRun = 0;
  // A recompute asked for inside an open step, run when the outermost closes.
  bool recomputeRequested = false;
  bool recomputing = false;
  // Both keyed by COM identity; the values are the engine's references.
  std::map<IUnknown*, ComPtr<IUnknown>> objects;
  std::map<IUnknown*, ComPtr<IUnknown>> modified;
  std::vector<ComPtr<AssocRelation>> relations;  // in creation order
  std::function<HRESULT(IUnknown*)> remover;
  std::function<void(IUnknown*)> changeListener;
  // Objects changed while a batch is open, not yet reported, and where to.
  std::map<IUnknown*, ComPtr<IUnknown>> dynamicsChanged;
  std::function<void(const std::vector<ComPtr<IUnknown>>&)> dynamicsReporter;
};

AssocEngine& Engine();

// Takes every relation that uses `identity` out of the engine; the references
// they held move to `released`.
void DropRelationsUsing(IUnknown* identity, std::vector<ComPtr<IUnknown>>* released);

}  // namespace host

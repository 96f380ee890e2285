// What the host and its tests may ask of the association engine beyond the
// calls the component libraries make: its counts, and a fresh start.
#pragma once

#include <cstddef>

namespace host {

struct AssocEngineCounts {
  int stepsOpen = 0;
  int batchesOpen = 0;
  int recomputesRun = 0;  // passes actually run, not requests deferred
  std::size_t objects = 0;
  std::size_t modified = 0;
  std::size_t relations = 0;
};

AssocEngineCounts AssocCounts();

// Forgets every object, relation and open bracket, as when a document
// closes. Registered recompute routines and the object remover stay.
void ResetAssociationEngine();

}  // namespace host

// The one solver interface: the constraint solver library first, our own
// numeric solve where the library has no form for the set or cannot tell a
// redundant set that holds from one that contradicts itself. A set that
// holds already is left alone: the library still steps from an exact start
// and drifts along what the set leaves free.
#include "host/relations/sketch_solver.h"

#include "host/relations/numeric_sketch_solver.h"
#include "host/relations/slvs_sketch_solver.h"

namespace host {

SolveOutcome SolveRelationships(std::span<Relationship* const> relationships, IUnknown* dragged) {
  if (HoldAsTheyAre(relationships)) return {true, {}, {}};
  LibrarySolve library = SolveWithLibrary(relationships, dragged);
  if (library.outcome.solved) return library.outcome;
  SolveOutcome numeric = SolveNumerically(relationships, dragged);
  if (numeric.solved || !library.expressible) return numeric;
  // The library names the relationships in the way more sharply when it can.
  if (library.outcome.conflicting.empty()) library.outcome.conflicting = std::move(numeric.conflicting);
  return library.outcome;
}

}  // namespace host

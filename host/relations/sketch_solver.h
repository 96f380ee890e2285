// The one solver interface of the relationship library: moves the elements
// of a set of relationships until all of them hold, or reports which ones
// cannot be met and leaves every element as it was.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/relations/relationship.h"

namespace host {

struct SolveOutcome {
  bool solved = false;
  std::vector<Relationship*> conflicting;  // empty when the solver could not tell
  std::string reason;                      // why, when not solved
};

// `dragged`, when given, is the element the user moves: it keeps its new
// place where it can. Every relationship given must be complete.
SolveOutcome SolveRelationships(std::span<Relationship* const> relationships, IUnknown* dragged);

}  // namespace host

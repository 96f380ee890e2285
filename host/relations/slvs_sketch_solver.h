// The solve on the constraint solver library, for lines, circles and points.
#pragma once

#include <span>

#include "host/relations/sketch_solver.h"

namespace host {

struct LibrarySolve {
  // False when the library has no form for an element or a relationship.
  bool expressible = true;
  SolveOutcome outcome;
};

// Moves the elements only when the library solves the set outright; a set it
// finds redundant is reported unsolved like one that contradicts itself.
LibrarySolve SolveWithLibrary(std::span<Relationship* const> relationships, IUnknown* dragged);

}  // namespace host

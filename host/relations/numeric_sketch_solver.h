// Our own solve of a set of relationships, for what the constraint solver
// library cannot hold (ellipses, elliptical arcs, B-splines, closed arcs, an
// arc's middle) and to tell a redundant but consistent set from one that
// cannot be met.
#pragma once

#include <span>

#include "host/relations/sketch_solver.h"

namespace host {

// As SolveRelationships: the elements move the least that makes every
// relationship hold within the distance tolerance, the dragged one least of
// all; otherwise nothing moves and those left unmet are named.
SolveOutcome SolveNumerically(std::span<Relationship* const> relationships, IUnknown* dragged);

// Whether every relationship holds as the elements are, so closely that no
// solve would move them.
bool HoldAsTheyAre(std::span<Relationship* const> relationships);

}  // namespace host

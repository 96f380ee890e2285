// The relationships filed in a document, and their re-solve: all of them
// after a change, or only those connected to an element the user drags.
#pragma once

#include <span>
#include <vector>

#include "host/relations/sketch_solver.h"

namespace host {

class Document;

// Those whose elements are all still filed.
std::vector<Relationship*> RelationshipsIn(const Document& document);

// Those of them with the element (any of its interfaces) among their operands.
std::vector<Relationship*> RelationshipsHolding(const Document& document, IUnknown* element);
// Whether any relationship filed in the document names the element's
// identity, in force or not: the cheap first question before the list.
bool AnyRelationshipNames(const Document& document, IUnknown* identity);

// Besides those: what the solves also hold, the values of driving dimensions.
std::vector<Relationship*> SolvedRelationshipsIn(const Document& document);

// Re-solves every group of connected relationships; a group that cannot be
// met keeps its geometry, its relationships are marked conflicting and the
// first such outcome is answered.
SolveOutcome ResolveDocument(Document& document);
// Re-solves only the relationships connected to the element, which keeps
// where it was dragged to as far as they allow.
SolveOutcome ResolveAfterDrag(Document& document, IUnknown* dragged);
// Re-solves the relationships connected to any of the moved elements, none
// of them held in place more than another.
SolveOutcome ResolveAfterMoving(Document& document, const std::vector<IUnknown*>& moved);
// Re-solves the group of the relationship, once in recompute pass `pass`.
SolveOutcome ResolveGroupOf(Document& document, Relationship& relationship, int pass);
// Whether the relationships connected to `candidate`'s operands can be met
// with it; the geometry moves only when they can.
SolveOutcome SolveWith(Document& document, Relationship& candidate);
// The same for several candidates together.
SolveOutcome SolveWith(Document& document, std::span<Relationship* const> candidates);

}  // namespace host

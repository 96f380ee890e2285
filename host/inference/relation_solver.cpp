// The numeric solve of the dynamic element: only its parameters vary, on the
// residual table and the least-squares core the document's solve uses too.
#include "host/inference/relation_solver.h"

#include <algorithm>

#include "host/solve/relation_problem.h"

namespace host {
namespace {

bool Concerns(const RegisteredRelation& relation, IUnknown* dynamic) {
  return std::any_of(relation.operands.begin(), relation.operands.end(),
                     [dynamic](const HeldOperand& operand) { return operand.element.Get() == dynamic; });
}

}  // namespace

bool SolveRelations(IUnknown* dynamic, std::span<const RegisteredRelation> relations) {
  RelationProblem problem;
  // The element the pointer drags, weighed as the document weighs a dragged one.
  problem.Vary(dynamic, LeastSquaresOptions::kDraggedWeight);
  for (const RegisteredRelation& relation : relations) {
    // One that does not concern the dynamic element holds by the others
    // staying put; one that cannot be measured on its elements asks nothing.
    const RelationshipKindInfo* kind = FindEngineRelationKind(relation.kind);
    if (kind == nullptr || dynamic == nullptr || !Concerns(relation, dynamic)) continue;
    problem.Measure(RelationshipResiduals(kind->kind, relation.operands, relation.values, relation.heldPoints));
  }
  return problem.Solve();
}

}  // namespace host

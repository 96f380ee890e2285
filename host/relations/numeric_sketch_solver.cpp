// The numeric solve of a set of relationships: every element they reach
// varies, the dragged one weighed most, on the residual table and the
// least-squares core the inference engine's preview uses too.
#include "host/relations/numeric_sketch_solver.h"

#include <string>
#include <vector>

#include "host/solve/relation_problem.h"
#include "host/zassoc/objects.h"

namespace host {
namespace {

RelationshipResiduals ResidualsOf(const Relationship& relationship) {
  return RelationshipResiduals(relationship.kind().kind, relationship.operands(), relationship.values());
}

bool IsWholeFix(const Relationship& relationship) {
  return relationship.kind().kind == RelationshipKind::kFix && relationship.operands()[0].keyPoint < 0;
}

}  // namespace

bool HoldAsTheyAre(std::span<Relationship* const> relationships) {
  RelationProblem problem;  // varies nothing
  for (Relationship* relationship : relationships) {
    if (!problem.Measure(ResidualsOf(*relationship))) return false;
  }
  return problem.HoldsAsItIs();
}

SolveOutcome SolveNumerically(std::span<Relationship* const> relationships, IUnknown* dragged) {
  SolveOutcome outcome;
  RelationProblem problem;
  for (Relationship* relationship : relationships) {
    for (const HeldOperand& operand : relationship->operands()) {
      IUnknown* element = operand.element.Get();
      // A wholly fixed element, or one with nothing to vary, stays put.
      if (problem.Varies(element) || IsWhollyFixed(relationships, element)) continue;
      problem.Vary(element, element == dragged ? LeastSquaresOptions::kDraggedWeight : 1.0);
    }
  }
  std::vector<Relationship*> measured;
  for (Relationship* relationship : relationships) {
    if (IsWholeFix(*relationship)) continue;  // held by not varying its element
    if (!problem.Measure(ResidualsOf(*relationship))) {
      outcome.reason = std::string("a ") + relationship->kind().name + " relationship does not fit these elements";
      outcome.conflicting.push_back(relationship);
      return outcome;
    }
    measured.push_back(relationship);
  }
  if (problem.Solve()) {
    for (IUnknown* element : problem.Moved()) MarkAssocObjectModified(element, nullptr);
    outcome.solved = true;
    return outcome;
  }
  for (std::size_t index : problem.Unmet()) outcome.conflicting.push_back(measured[index]);
  outcome.reason = "the relationships cannot be met together";
  return outcome;
}

}  // namespace host

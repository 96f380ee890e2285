// The recompute routine of relationships and the relation that names it.
#include "host/relations/relationship_recompute.h"

#include <vector>

#include "host/elements/element_base.h"
#include "host/relations/document_relationships.h"
#include "host/zassoc/engine.h"
#include "host/zassoc/relation.h"
#include "host/zassoc/routines.h"

namespace host {
namespace {

constexpr const char* kRoutine = "ZRelationshipSolve";

// Every relationship of a group runs, but one solve serves the group in a pass.
HRESULT SolveRelationshipGroup(const AssocRelationArguments& arguments) {
  Relationship* relationship = RelationshipOf(arguments.valueOwner);
  if (relationship == nullptr || !relationship->IsComplete()) return S_OK;
  const int pass = AssocCounts().recomputesRun;
  if (relationship->solvedInPass() == pass) return S_OK;
  const ElementBase* element = ElementOf(relationship->operands()[0].element.Get());
  if (element == nullptr || element->document() == nullptr) return S_OK;
  // A group that cannot be met keeps its geometry and is marked; the pass goes on.
  ResolveGroupOf(*element->document(), *relationship, pass);
  return S_OK;
}

}  // namespace

void RegisterRelationshipRecompute() { RegisterRecomputeRoutine(kRoutine, SolveRelationshipGroup); }

HRESULT AttachRecompute(Relationship& relationship) {
  std::vector<AssocInputRecord> inputs;
  for (const HeldOperand& operand : relationship.operands()) inputs.push_back({operand.element.Get(), IID_IUnknown, 0});
  return CreateAssocRelation(nullptr, 0, relationship.Unknown(), &relationship.kind().classId, kRoutine,
                             "%>r%#<r%n", relationship.Unknown(), &IZRelationship2d::iid,
                             static_cast<int>(inputs.size()), inputs.data(), 0);
}

}  // namespace host

// Class objects of the relationship kinds, one for each row of the kinds table.
#include "host/relations/relationship_classes_server.h"

#include "host/comkit/class_server.h"
#include "host/inference/relationship_maker.h"
#include "host/relations/driving_dimensions.h"
#include "host/relations/relationship.h"
#include "host/relations/relationship_recompute.h"

namespace host {
namespace {

// A tentative relationship of the class on the first relation's operands;
// the operand on the element being placed is bound when it is finished.
HRESULT MakeFromRegistered(const RegisteredRelation& first, const RegisteredRelation*, IUnknown*,
                           REFCLSID relationshipClass, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const RelationshipKindInfo* kind = FindRelationshipKindByClass(relationshipClass);
  if (kind == nullptr) return REGDB_E_CLASSNOTREG;
  ComPtr<Relationship> relationship = Relationship::Create(*kind);
  std::vector<HeldOperand> operands = first.operands;
  operands.resize(kind->operands, HeldOperand{{}, -1});
  if (!relationship->SetOperands(std::move(operands))) return E_INVALIDARG;
  if (static_cast<int>(first.values.size()) == kind->values) relationship->SetValues(first.values);
  *out = relationship.Detach()->Unknown();
  return S_OK;
}

}  // namespace

std::vector<DWORD> ServeRelationshipClasses() {
  std::vector<DWORD> cookies;
  for (const RelationshipKindInfo& kind : kRelationshipKinds) {
    if (kind.name == nullptr) continue;  // the engine's alone, with no class
    const DWORD cookie = ServeClassObject(kind.classId, [&kind] {
      return ComPtr<IUnknown>::Share(Relationship::Create(kind)->Unknown());
    });
    if (cookie != 0) cookies.push_back(cookie);
  }
  SetRelationshipMaker(MakeFromRegistered);
  RegisterRelationshipRecompute();
  InstallDrivingDimensionSolver();
  return cookies;
}

}  // namespace host

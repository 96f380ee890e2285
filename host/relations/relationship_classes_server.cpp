// Class factories of the relationship kinds. One factory class serves every
// kind, each instance knowing its row of the kinds table.
#include "host/relations/relationship_classes_server.h"

#include "host/comkit/create_instance.h"
#include "host/inference/relationship_maker.h"
#include "host/relations/relationship.h"
#include "host/relations/relationship_recompute.h"

namespace host {
namespace {

class RelationshipFactory final : public ComObject<IClassFactory> {
 public:
  explicit RelationshipFactory(const RelationshipKindInfo& kind) : kind_(kind) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return Relationship::Create(kind_)->QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  const RelationshipKindInfo& kind_;
};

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
    auto factory = ComPtr<RelationshipFactory>::Adopt(new RelationshipFactory(kind));
    DWORD cookie = 0;
    CoRegisterClassObject(kind.classId, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie);
    cookies.push_back(cookie);
  }
  SetRelationshipMaker(MakeFromRegistered);
  RegisterRelationshipRecompute();
  return cookies;
}

}  // namespace host

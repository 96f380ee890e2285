// Applying and releasing tentative relationships through the relationship
// library's solve and the association engine.
#include "host/smart/smart_relations.h"

#include "host/persist/persist.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"
#include "host/relations/relationship_recompute.h"
#include "host/zassoc/objects.h"
#include "host/zengine/application.h"

namespace {

// The running application's document, when `group` is its IZGroup.
host::Document* DocumentOfGroup(IUnknown* group) {
  host::Application* application = host::RunningApplication();
  if (group == nullptr || application == nullptr) return nullptr;
  const bool isDocument = host::IdentityOf(group).Get() == application->document().Unknown();
  return isDocument ? &application->document() : nullptr;
}

}  // namespace

HRESULT ApplySmartRelation(IUnknown* group, IUnknown* relationship) {
  host::Relationship* held = host::RelationshipOf(relationship);
  host::Document* document = DocumentOfGroup(group);
  if (held == nullptr || document == nullptr || !held->IsComplete()) return E_INVALIDARG;
  if (!host::SolveWith(*document, *held).solved) return RELATIONS_E_CANNOT_ADD;
  if (IsObjectFiled(held->Unknown()) != 1) document->AddObject(held->Unknown(), nullptr, nullptr, nullptr);
  AddAssocObject(held->Unknown());
  return host::AttachRecompute(*held);
}

HRESULT ReleaseSmartRelation(IUnknown* relationship) {
  if (host::RelationshipOf(relationship) == nullptr) return E_INVALIDARG;
  if (IsObjectFiled(relationship) != 1) return S_OK;
  return RemoveAssocObject(relationship);
}

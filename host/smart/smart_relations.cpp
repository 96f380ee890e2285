// Applying and releasing tentative relationships through the relationship
// library's solve and the association engine.
#include "host/smart/smart_relations.h"

#include "host/smart/remembered_relations.h"

#include "host/persist/persist.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"
#include "host/relations/relationship_recompute.h"
#include "host/zassoc/objects.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"

HRESULT ApplySmartRelation(IUnknown* group, IUnknown* relationship) {
  host::Relationship* held = host::RelationshipOf(relationship);
  host::Document* document = host::OpenDocumentIfIdentity(group);
  if (held == nullptr || document == nullptr || !held->IsComplete()) return E_INVALIDARG;
  // The user keeps no inferred relationship of this kind: the snap was all it gave.
  if (!host::KeepsInferredRelationship(*held)) return ReleaseSmartRelation(relationship);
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

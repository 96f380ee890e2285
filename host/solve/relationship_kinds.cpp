// Lookups in the table of relationship kinds.
#include "host/solve/relationship_kinds.h"

#include <string_view>

namespace host {

const RelationshipKindInfo* FindRelationshipKindByClass(REFCLSID classId) {
  for (const RelationshipKindInfo& info : kRelationshipKinds) {
    if (info.classId == classId) return &info;
  }
  return nullptr;
}

const RelationshipKindInfo* FindRelationshipKindByName(std::string_view name) {
  for (const RelationshipKindInfo& info : kRelationshipKinds) {
    if (name == info.name) return &info;
  }
  return nullptr;
}

const RelationshipKindInfo& RelationshipKindInfoOf(RelationshipKind kind) {
  return kRelationshipKinds[static_cast<int>(kind)];  // rows are in the order of the kinds
}

}  // namespace host

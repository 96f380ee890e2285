// Lookups in the table of relationship kinds.
#include "host/solve/relationship_kinds.h"

#include <iterator>
#include <string_view>

namespace host {
namespace {

constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < std::size(kRelationshipKinds); ++i) {
    if (static_cast<std::size_t>(kRelationshipKinds[i].kind) != i) return false;
  }
  return true;
}
// RelationshipKindInfoOf indexes the table by kind, so a row out of place would hand back another
// kind's data. This stops the build instead.
static_assert(RowsInKindOrder());

}  // namespace

const RelationshipKindInfo* FindRelationshipKindByClass(REFCLSID classId) {
  for (const RelationshipKindInfo& info : kRelationshipKinds) {
    // Rows without a name all carry the same zero class identifier; the name test keeps a zero
    // identifier from matching one of them.
    if (info.name != nullptr && info.classId == classId) return &info;
  }
  return nullptr;
}

const RelationshipKindInfo* FindRelationshipKindByName(std::string_view name) {
  for (const RelationshipKindInfo& info : kRelationshipKinds) {
    // The null test must come first, since a string view cannot be compared with a null pointer.
    if (info.name != nullptr && name == info.name) return &info;
  }
  return nullptr;
}

const RelationshipKindInfo& RelationshipKindInfoOf(RelationshipKind kind) {
  return kRelationshipKinds[static_cast<int>(kind)];  // rows are in the order of the kinds
}

const RelationshipKindInfo* FindEngineRelationKind(LONG typeCode) {
  for (const RelationshipKindInfo& info : kRelationshipKinds) {
    // Codes of kinds the engine does not hold, such as kTypeCodeEqual, are in the table too, so
    // the code alone is not enough.
    if (info.engineHolds && info.typeCode == typeCode) return &info;
  }
  return nullptr;
}

}  // namespace host

// Lookups in the table of relationship classes.
#include "host/inference/relationship_classes.h"

namespace host {

const RelationshipClassInfo* FindRelationshipClass(REFCLSID classId) {
  for (const RelationshipClassInfo& info : kRelationshipClasses) {
    if (info.classId == classId) return &info;
  }
  return nullptr;
}

const RelationshipClassInfo& RelationshipClassOf(InferenceClass inference) {
  for (const RelationshipClassInfo& info : kRelationshipClasses) {
    if (info.inference == inference) return info;
  }
  return kRelationshipClasses[0];  // every inference class has its row
}

}  // namespace host

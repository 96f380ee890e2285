// The value interface as host objects answer it: the relations that write
// the object are the association engine's.
#pragma once

#include "host/elements/iz_relation_value.h"
#include "host/zassoc/relation.h"

namespace host {

struct RelationValue : IZRelationValue {
  HRESULT EnumRelations(IEnumUnknown** relations) final { return EnumAssocRelations(this, relations); }

 protected:
  ~RelationValue() = default;
};

}  // namespace host

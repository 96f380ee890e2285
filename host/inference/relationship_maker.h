// Where the relationship library plugs in: the engine turns registered
// relations into real relationships through the maker it is given. Until a
// maker is installed, CreateRelationship answers E_NOTIMPL.
#pragma once

#include "host/inference/registered_relation.h"

namespace host {

// second may be null. Answers a new relationship of the class, counted.
using RelationshipMaker = HRESULT (*)(const RegisteredRelation& first, const RegisteredRelation* second,
                                      IUnknown* view, REFCLSID relationshipClass, IUnknown** relationship);

// Null removes the maker.
void SetRelationshipMaker(RelationshipMaker maker);
RelationshipMaker CurrentRelationshipMaker();

}  // namespace host

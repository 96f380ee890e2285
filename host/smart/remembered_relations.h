// Whether the user keeps inferred relationships of a kind once the element
// is placed: the remember setting of the kind in the first preference store.
#pragma once

#include "host/relations/relationship.h"

namespace host {

// The remember token ("order,infer,remember,name") of the relationship's
// setting: in "SmartConstrs" by its class identifier, for a key-point
// connection the "Kestrova" entry of the role of the key point it connects
// to ("EndPoint", "MidPoint", "Center"). Without a readable setting: kept.
bool KeepsInferredRelationship(const Relationship& relationship);

}  // namespace host

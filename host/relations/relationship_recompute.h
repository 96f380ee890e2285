// The association engine's part in relationships: each filed relationship
// reads its elements, so that a change to one of them re-solves its group
// at the next recompute.
#pragma once

#include "host/relations/relationship.h"

namespace host {

// Registers the recompute routine that relationships name.
void RegisterRelationshipRecompute();
// The relation of a relationship newly filed in its document.
HRESULT AttachRecompute(Relationship& relationship);

}  // namespace host

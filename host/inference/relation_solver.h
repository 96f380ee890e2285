// Moves the dynamic element the least that makes its registered relations
// hold, from where the cursor put it: only the dynamic element varies.
#pragma once

#include <span>

#include "host/inference/registered_relation.h"

namespace host {

// True when every relation holds within the distance tolerance afterwards;
// false, with the element as it was, when they cannot be met together.
bool SolveRelations(IUnknown* dynamic, std::span<const RegisteredRelation> relations);

}  // namespace host

// Moves the dynamic element the least that makes its registered relations
// hold: Gauss-Newton steps of minimum norm from where the cursor put it.
#pragma once

#include <span>

#include "host/inference/registered_relation.h"

namespace host {

// True when every relation holds within the distance tolerance afterwards;
// false, with the element as it was, when they cannot be met together.
bool SolveRelations(IUnknown* dynamic, std::span<const RegisteredRelation> relations);

}  // namespace host

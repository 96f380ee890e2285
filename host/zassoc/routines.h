// The host's recompute routines, found by the name a relation gives when it
// is created ("ZBoundary2dRecompute"). The element libraries register theirs
// at start-up; a relation may name a routine registered later.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/zassoc/relation_format.h"

namespace host {

// Brings the relation's outputs up to date with its inputs.
using RecomputeRoutine = std::function<HRESULT(const AssocRelationArguments&)>;

// Registers or replaces the routine of that name; an empty routine removes it.
void RegisterRecomputeRoutine(std::string name, RecomputeRoutine routine);

// The routine of that name, or null.
const RecomputeRoutine* FindRecomputeRoutine(std::string_view name);

}  // namespace host

// The association engine's recompute: brings every associated object of the
// active document up to date with what it depends on.
#pragma once

#include "platform/com/hresult.h"

// Runs, in dependency order, every relation that is new, reads an object
// changed since the last recompute, or reads the output of one that runs.
// Inside an open step it only asks for the recompute, which the outermost
// EndAssocStep carries out; S_OK then. A cycle of relations is reported
// (trace "assoc") and answered with host::ASSOC_E_CYCLE after the rest ran;
// a failing routine stops the pass with its answer, and what did not run
// yet runs at the next recompute.
HRESULT RecomputeAssociations();

namespace host {

// The host's own code for relations that depend on each other in a circle.
inline constexpr HRESULT ASSOC_E_CYCLE = MakeResult(0x80040250u);

// The recompute a closing outermost step owes; a failure can only be traced.
void RunDeferredRecompute();

}  // namespace host

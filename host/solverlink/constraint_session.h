// The host's constraint-solver session: the solve state that the
// relationship inference keeps across the pointer moves of one edit. A
// command that edits the selection tells the session when the selection it
// works on is replaced, so that nothing solved for the old one carries over.
#pragma once

#include "platform/com/hresult.h"

// The selection the running edit works on was replaced.
HRESULT NotifyConstraintSessionSelectionChanged();

namespace host {

// How many selection changes the session was told of since the process began.
int ConstraintSessionSelectionChanges();

}  // namespace host

// Association steps and batches: the brackets a command opens around its
// work. Steps nest; a recompute asked for inside a step waits until the
// outermost step closes. Batches nest too; they mark a run of changes that
// belongs together (a drag, a fillet re-fit) and hold no recompute back,
// since a drag must see what depends on the dragged element follow it.
#pragma once

#include "platform/com/hresult.h"

// Opens a step; answers the number of steps open now (0: none was opened).
int BeginAssocStep();
// Closes the innermost step; answers the number still open, so nonzero
// means an outer step holds on. Closing the outermost step runs the
// recompute asked for while it was open.
int EndAssocStep();

HRESULT BeginAssocBatch();
// S_FALSE when no batch was open.
HRESULT EndAssocBatch();

// The association engine's recompute: brings every associated object of the
// active document up to date with what it depends on.
#pragma once

#include "platform/com/hresult.h"

HRESULT RecomputeAssociations();

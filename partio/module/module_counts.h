// The library's own counts behind DllCanUnloadNow.
#pragma once

#include "platform/com/module_counts.h"

namespace partio {

ModuleCounts& Counts();

}  // namespace partio

// The library's own counts behind DllCanUnloadNow.
#include "partio/module/module_counts.h"

namespace partio {

ModuleCounts& Counts() {
  static ModuleCounts counts;
  return counts;
}

}  // namespace partio

// The library's own counts behind DllCanUnloadNow.
#include "profiledata/module/module_counts.h"

namespace profiledata {

ModuleCounts& Counts() {
  static ModuleCounts counts;
  return counts;
}

}  // namespace profiledata

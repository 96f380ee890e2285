// The table of recompute routines by name. It outlives the engine's resets:
// routines belong to the host's libraries, not to a document.
#include "host/zassoc/routines.h"

#include <map>
#include <utility>

namespace host {
namespace {

std::map<std::string, RecomputeRoutine, std::less<>>& Routines() {
  static std::map<std::string, RecomputeRoutine, std::less<>> routines;
  return routines;
}

}  // namespace

void RegisterRecomputeRoutine(std::string name, RecomputeRoutine routine) {
  if (routine) {
    Routines().insert_or_assign(std::move(name), std::move(routine));
  } else {
    Routines().erase(name);
  }
}

const RecomputeRoutine* FindRecomputeRoutine(std::string_view name) {
  const auto found = Routines().find(name);
  return found == Routines().end() ? nullptr : &found->second;
}

}  // namespace host

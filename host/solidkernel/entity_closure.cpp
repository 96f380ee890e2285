// The reference walk over one or several stores.
#include "host/solidkernel/entity_closure.h"

#include <unordered_map>

#include "host/solidkernel/entity.h"

std::vector<ENTITY*> CollectReferenced(const std::vector<ENTITY*>& starts) {
  std::unordered_map<const EntityStore*, std::vector<bool>> met;
  std::vector<ENTITY*> found;
  const auto visit = [&met, &found](ENTITY* entity) {
    auto [marks, added] = met.try_emplace(&entity->store());
    if (added) marks->second.assign(entity->store().entities().size(), false);
    if (marks->second[entity->index()]) return;
    marks->second[entity->index()] = true;
    found.push_back(entity);
  };
  for (ENTITY* entity : starts) visit(entity);
  for (size_t next = 0; next < found.size(); ++next) {
    const ENTITY* entity = found[next];
    for (const SatToken& field : entity->fields()) {
      if (ENTITY* target = entity->referenced(field); target != nullptr) visit(target);
    }
  }
  return found;
}

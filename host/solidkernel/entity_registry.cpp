// The kernel's stores of entities, one per restored file.
#include "host/solidkernel/entity_registry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/solidkernel/delta_state.h"

namespace {

// Keeps the restored stores in one process-wide vector, created on first use, which owns each
// store until it is discarded. Stores are found by comparing addresses alone, so a pointer to a
// store that has already ended can still be asked about.
std::vector<std::unique_ptr<EntityStore>>& Stores() {
  static std::vector<std::unique_ptr<EntityStore>> stores;
  return stores;
}

}  // namespace

EntityStore& KeepEntityStore(std::unique_ptr<EntityStore> store) {
  EntityStore& kept = *store;
  Stores().push_back(std::move(store));
  NoteStoreCreated(kept);
  return kept;
}

void DiscardEntityStore(const EntityStore* store) {
  auto& stores = Stores();
  std::erase_if(stores, [store](const std::unique_ptr<EntityStore>& kept) { return kept.get() == store; });
}

void DiscardEntityStoresOf(ENTITY_LIST& list) {
  // The stores are gathered before any is ended, because store() is read through an entity, and
  // ending a store ends the entities that share it.
  std::vector<const EntityStore*> stores;
  for (int i = 0; i < list.count(); ++i) {
    const EntityStore* store = &list[i]->store();
    if (std::find(stores.begin(), stores.end(), store) == stores.end()) stores.push_back(store);
  }
  list.clear();
  for (const EntityStore* store : stores) DiscardEntityStore(store);
}

bool IsEntityStoreKept(const EntityStore* store) {
  const auto& stores = Stores();
  return std::any_of(stores.begin(), stores.end(),
                     [store](const std::unique_ptr<EntityStore>& kept) { return kept.get() == store; });
}

size_t KeptEntityStoreCount() { return Stores().size(); }

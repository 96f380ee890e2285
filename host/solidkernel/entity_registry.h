// The stores of restored entities that the kernel keeps alive, as the
// modeller keeps its entities: until they are rolled back or the process
// ends.
#pragma once

#include <memory>

#include "host/solidkernel/entity.h"

// Takes the store and answers it; the open delta state notes its creation.
EntityStore& KeepEntityStore(std::unique_ptr<EntityStore> store);

// Ends the store and its entities; a store not kept (or already ended) is ignored.
void DiscardEntityStore(const EntityStore* store);

bool IsEntityStoreKept(const EntityStore* store);

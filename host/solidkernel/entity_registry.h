// The stores of restored entities that the kernel keeps alive, as the
// modeller keeps its entities: until they are rolled back or the process
// ends.
#pragma once

#include <memory>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_list.h"

// Takes the store and answers it; the open delta state notes its creation.
EntityStore& KeepEntityStore(std::unique_ptr<EntityStore> store);

// Ends the store and its entities; a store not kept (or already ended) is ignored.
void DiscardEntityStore(const EntityStore* store);

// Ends the stores that the listed entities belong to, with every entity
// restored together with them; the list is emptied.
void DiscardEntityStoresOf(ENTITY_LIST& list);

bool IsEntityStoreKept(const EntityStore* store);
// How many stores are alive: what callers have restored and not yet ended.
size_t KeptEntityStoreCount();

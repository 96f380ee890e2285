// A list of entities as the kernel's calls take and give them: each entity
// once, in the order added, walked with init and next.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class ENTITY;

class ENTITY_LIST {
 public:
  // Adds the entity unless it is there already (or null); answers its place.
  int add(ENTITY* entity);
  int count() const { return static_cast<int>(entities_.size()); }
  // The entity at place index; null outside the list.
  ENTITY* operator[](int index) const;
  // The place of the entity, or -1.
  int lookup(const ENTITY* entity) const;
  void clear();

  // Starts a walk; next answers the entities in order, then null.
  void init() { cursor_ = 0; }
  ENTITY* next();

 private:
  std::vector<ENTITY*> entities_;
  std::unordered_map<const ENTITY*, int> places_;
  int cursor_ = 0;
};

// Entity lists: the order of adding, with a look-up so that adding to a long
// list stays cheap.
#include "host/solidkernel/entity_list.h"

int ENTITY_LIST::add(ENTITY* entity) {
  if (entity == nullptr) return -1;
  const auto [place, added] = places_.try_emplace(entity, count());
  if (added) entities_.push_back(entity);
  return place->second;
}

ENTITY* ENTITY_LIST::operator[](int index) const {
  return index >= 0 && index < count() ? entities_[static_cast<size_t>(index)] : nullptr;
}

int ENTITY_LIST::lookup(const ENTITY* entity) const {
  const auto place = places_.find(entity);
  return place != places_.end() ? place->second : -1;
}

void ENTITY_LIST::clear() {
  entities_.clear();
  places_.clear();
  cursor_ = 0;
}

ENTITY* ENTITY_LIST::next() {
  return cursor_ < count() ? entities_[static_cast<size_t>(cursor_++)] : nullptr;
}

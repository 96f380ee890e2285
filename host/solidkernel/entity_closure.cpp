// The reference walk over one or several stores, marking what it met in the
// stores' walk marks and clearing them again before it answers.
#include "host/solidkernel/entity_closure.h"

#include <utility>

#include "host/solidkernel/entity.h"

namespace {

// Clears the marks of the entities met, also when the walk is cut short.
class MetEntities {
 public:
  MetEntities() = default;
  MetEntities(const MetEntities&) = delete;
  MetEntities& operator=(const MetEntities&) = delete;
  ~MetEntities() { ClearMarks(); }

  // What was met, its marks cleared.
  std::vector<ENTITY*> Take() {
    ClearMarks();
    return std::move(found_);
  }

  void Visit(ENTITY* entity) {
    if (&entity->store() != lastStore_) {
      lastStore_ = &entity->store();
      lastMarks_ = &lastStore_->walk_marks();
    }
    int32_t& mark = (*lastMarks_)[entity->index()];
    if (mark != -1) return;
    // Listed before it is marked, so that every mark set is cleared.
    found_.push_back(entity);
    mark = 0;
  }

  std::vector<ENTITY*>& found() { return found_; }

 private:
  void ClearMarks() {
    for (const ENTITY* entity : found_) entity->store().walk_marks()[entity->index()] = -1;
  }

  std::vector<ENTITY*> found_;
  const EntityStore* lastStore_ = nullptr;
  std::vector<int32_t>* lastMarks_ = nullptr;
};

}  // namespace

std::vector<ENTITY*> CollectReferenced(const std::vector<ENTITY*>& starts) {
  MetEntities met;
  for (ENTITY* entity : starts) met.Visit(entity);
  const auto visitReferenced = [&met](const ENTITY* entity) {
    for (const SatToken& field : entity->fields()) {
      if (ENTITY* target = entity->referenced(field); target != nullptr) met.Visit(target);
    }
  };
  // Start by start: references stay within a store, so the walk keeps to
  // one store's memory at a time instead of going round all the stores.
  const size_t startCount = met.found().size();
  for (size_t start = 0; start < startCount; ++start) {
    size_t next = met.found().size();
    visitReferenced(met.found()[start]);
    while (next < met.found().size()) visitReferenced(met.found()[next++]);
  }
  return met.Take();
}

// Insertion-ordered identity sets.
#include "host/comkit/ordered_object_set.h"

namespace host {

bool OrderedObjectSet::Insert(ComPtr<IUnknown> identity) {
  if (!identity || !order_.try_emplace(identity.Get(), next_).second) return false;
  // The newest entry always goes last: placed there without a search.
  entries_.emplace_hint(entries_.end(), next_++, std::move(identity));
  return true;
}

bool OrderedObjectSet::Erase(IUnknown* identity) {
  const auto found = order_.find(identity);
  if (found == order_.end()) return false;
  const auto entry = entries_.find(found->second);
  order_.erase(found);
  ComPtr<IUnknown> released = std::move(entry->second);  // released after the set is consistent again
  entries_.erase(entry);
  return true;
}

void OrderedObjectSet::Clear() {
  Entries released;
  released.swap(entries_);
  order_.clear();
}

std::vector<ComPtr<IUnknown>> OrderedObjectSet::Snapshot() const {
  std::vector<ComPtr<IUnknown>> objects;
  objects.reserve(entries_.size());
  for (const auto& [order, object] : entries_) objects.push_back(object);
  return objects;
}

}  // namespace host

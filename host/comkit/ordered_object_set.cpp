// Insertion-ordered identity sets. Erasing leaves a hole that is packed away
// once holes outnumber the objects, so removals stay cheap on the whole.
#include "host/comkit/ordered_object_set.h"

#include <utility>

namespace host {

bool OrderedObjectSet::Insert(ComPtr<IUnknown> identity) {
  if (!identity || !places_.emplace(identity.Get(), entries_.size()).second) return false;
  entries_.push_back(Entry{next_++, std::move(identity)});
  return true;
}

bool OrderedObjectSet::Erase(IUnknown* identity) {
  const auto found = places_.find(identity);
  if (found == places_.end()) return false;
  ComPtr<IUnknown> released = std::move(entries_[found->second].object);  // released once the set is consistent
  places_.erase(found);
  // The last place always holds an object, so that Last() looks no further.
  while (!entries_.empty() && !entries_.back().object) entries_.pop_back();
  if (entries_.size() > 2 * places_.size() + 16) Pack();
  return true;
}

void OrderedObjectSet::Pack() {
  std::size_t kept = 0;
  for (std::size_t place = 0; place < entries_.size(); ++place) {
    if (!entries_[place].object) continue;
    places_.find(entries_[place].object.Get())->second = kept;
    if (place != kept) entries_[kept] = std::move(entries_[place]);
    ++kept;
  }
  entries_.resize(kept);
}

void OrderedObjectSet::Clear() {
  std::vector<Entry> released;
  released.swap(entries_);
  places_.clear();
}

std::vector<ComPtr<IUnknown>> OrderedObjectSet::Snapshot() const {
  std::vector<ComPtr<IUnknown>> objects;
  objects.reserve(places_.size());
  for (const auto& [order, object] : *this) objects.push_back(object);
  return objects;
}

}  // namespace host

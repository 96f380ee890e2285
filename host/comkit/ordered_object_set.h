// Objects by COM identity in the order they were added, with lookups and
// removals that stay cheap for a document of a hundred thousand elements.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/comkit/com_object.h"

namespace host {

class OrderedObjectSet {
 public:
  using Entries = std::map<std::uint64_t, ComPtr<IUnknown>>;

  // identity must be an object's IUnknown (IdentityOf); false when present.
  bool Insert(ComPtr<IUnknown> identity);
  bool Erase(IUnknown* identity);
  bool Contains(IUnknown* identity) const { return order_.count(identity) != 0; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear();
  // Room for `count` objects in all, so that filing many does not rehash.
  void Reserve(std::size_t count) { order_.reserve(count); }
  // Later additions answer larger numbers; 0 for an identity not in the set.
  std::uint64_t OrderOf(IUnknown* identity) const {
    const auto found = order_.find(identity);
    return found != order_.end() ? found->second + 1 : 0;
  }
  IUnknown* Last() const { return entries_.empty() ? nullptr : entries_.rbegin()->second.Get(); }
  std::vector<ComPtr<IUnknown>> Snapshot() const;

  // In the order added: for (const auto& [order, object] : set).
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

 private:
  Entries entries_;
  std::unordered_map<IUnknown*, std::uint64_t> order_;
  std::uint64_t next_ = 0;
};

}  // namespace host

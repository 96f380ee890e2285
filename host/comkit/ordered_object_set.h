// Objects by COM identity in the order they were added, with lookups and
// removals that stay cheap for a document of a hundred thousand elements:
// one array in order and one hash of places, no node per object in order.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/comkit/identity_map.h"

namespace host {

class OrderedObjectSet {
 public:
  struct Entry {
    std::uint64_t order = 0;
    ComPtr<IUnknown> object;  // empty once erased, until the array is packed
  };

  // Walks the entries still held, skipping erased places.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    Iterator() = default;
    Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { SkipErased(); }
    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    Iterator& operator++() {
      ++at_;
      SkipErased();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void SkipErased() {
      while (at_ != end_ && !at_->object) ++at_;
    }
    const Entry* at_ = nullptr;
    const Entry* end_ = nullptr;
  };

  // identity must be an object's IUnknown (IdentityOf); false when present.
  bool Insert(ComPtr<IUnknown> identity);
  bool Erase(IUnknown* identity);
  bool Contains(IUnknown* identity) const { return places_.count(identity) != 0; }
  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  void Clear();
  // Room for `count` objects in all, so that filing many does not rehash.
  void Reserve(std::size_t count) {
    places_.reserve(count);
    entries_.reserve(count);
  }
  // Later additions answer larger numbers; 0 for an identity not in the set.
  std::uint64_t OrderOf(IUnknown* identity) const {
    const auto found = places_.find(identity);
    return found != places_.end() ? entries_[found->second].order + 1 : 0;
  }
  IUnknown* Last() const { return entries_.empty() ? nullptr : entries_.back().object.Get(); }
  std::vector<ComPtr<IUnknown>> Snapshot() const;

  // In the order added: for (const auto& [order, object] : set).
  Iterator begin() const { return Iterator(entries_.data(), entries_.data() + entries_.size()); }
  Iterator end() const { return Iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }

 private:
  void Pack();

  std::vector<Entry> entries_;
  IdentityMap<std::size_t> places_;  // identity -> index in entries_
  std::uint64_t next_ = 0;
};

}  // namespace host

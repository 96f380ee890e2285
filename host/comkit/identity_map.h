// IdentityMap: COM identities to small values in one flat table, for the
// indexes a fence fills with a hundred thousand elements at once: no node
// per entry, so filing allocates only when the table grows, and clearing
// keeps the table for the next selection.
//
// The names follow the standard maps, so that code written against
// std::unordered_map keeps reading the same: find, end, emplace, erase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/com/unknown.h"

namespace host {

template <class Value>
class IdentityMap {
 public:
  struct Slot {
    IUnknown* first = nullptr;  // null: a free slot
    Value second{};
  };
  using iterator = Slot*;
  using const_iterator = const Slot*;

  // The identity's slot, or end(); valid until the next emplace or erase.
  iterator find(IUnknown* identity) {
    const std::size_t at = PlaceOf(identity);
    return at != kAbsent ? &slots_[at] : end();
  }
  const_iterator find(IUnknown* identity) const {
    const std::size_t at = PlaceOf(identity);
    return at != kAbsent ? &slots_[at] : end();
  }
  iterator end() { return nullptr; }
  const_iterator end() const { return nullptr; }
  std::size_t count(IUnknown* identity) const { return PlaceOf(identity) != kAbsent ? 1 : 0; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // A null identity is never filed; one present already keeps its value.
  std::pair<iterator, bool> emplace(IUnknown* identity, Value value) {
    if (identity == nullptr) return {end(), false};
    if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? kFirstSlots : 2 * slots_.size());
    std::size_t at = Home(identity);
    for (; slots_[at].first != nullptr; at = Next(at)) {
      if (slots_[at].first == identity) return {&slots_[at], false};
    }
    slots_[at] = Slot{identity, std::move(value)};
    ++count_;
    return {&slots_[at], true};
  }

  // The slots after the erased one move back into the gap, so that no
  // search stops early at it.
  void erase(iterator slot) {
    std::size_t gap = static_cast<std::size_t>(slot - slots_.data());
    for (std::size_t at = Next(gap); slots_[at].first != nullptr; at = Next(at)) {
      const std::size_t home = Home(slots_[at].first);
      // The slot may move to the gap unless its home lies cyclically in (gap, at].
      const bool homeAfterGap = gap < at ? (home > gap && home <= at) : (home > gap || home <= at);
      if (homeAfterGap) continue;
      slots_[gap] = std::move(slots_[at]);
      gap = at;
    }
    slots_[gap] = Slot{};
    --count_;
  }

  void clear() {
    if (count_ == 0) return;
    for (Slot& slot : slots_) slot = Slot{};
    count_ = 0;
  }
  // Room for `wanted` identities in all without growing.
  void reserve(std::size_t wanted) {
    std::size_t slots = slots_.empty() ? kFirstSlots : slots_.size();
    while (2 * wanted > slots) slots *= 2;
    if (slots > slots_.size()) Rehash(slots);
  }

 private:
  static constexpr std::size_t kFirstSlots = 16;
  static constexpr std::size_t kAbsent = ~std::size_t{0};

  std::size_t PlaceOf(IUnknown* identity) const {
    if (identity == nullptr || count_ == 0) return kAbsent;
    for (std::size_t at = Home(identity);; at = Next(at)) {
      if (slots_[at].first == identity) return at;
      if (slots_[at].first == nullptr) return kAbsent;
    }
  }

  // Fibonacci hashing: the high bits of the product spread the aligned
  // addresses of objects allocated one after another.
  std::size_t Home(IUnknown* identity) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(identity) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  std::size_t Next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

  void Rehash(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    shift_ = 64;
    for (std::size_t size = slots; size > 1; size /= 2) --shift_;
    for (Slot& slot : old) {
      if (slot.first == nullptr) continue;
      std::size_t at = Home(slot.first);
      while (slots_[at].first != nullptr) at = Next(at);
      slots_[at] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::size_t count_ = 0;
  unsigned shift_ = 64;
};

}  // namespace host

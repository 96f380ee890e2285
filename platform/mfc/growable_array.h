// GrowableArray: the class library's array of fixed-size items (pointers or
// records) that grows in steps, so an array filled one item at a time stays
// small and is not copied on every add. Every index is checked: one outside
// the array throws std::out_of_range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/mfc/index_check.h"
#include "platform/win32/types.h"

template <class Item>
class GrowableArray {
  static_assert(std::is_trivially_copyable_v<Item>, "the array copies its items as blocks");

 public:
  // The name is the one an index or count failure reports.
  explicit GrowableArray(const char* name = "GrowableArray") : name_(name) {}
  GrowableArray(const GrowableArray&) = delete;
  GrowableArray& operator=(const GrowableArray&) = delete;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(size_); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return size_ == 0; }
  // The items there is room for before the block is grown again.
  INT_PTR GetCapacity() const { return static_cast<INT_PTR>(capacity_); }

  // New items are zero; a size of 0 frees the block. growBy -1 keeps the
  // current step; 0 (the start) grows by an eighth of the size, at least 4
  // and at most 1024 items. An empty block is first made just large enough.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    const std::size_t size = Count(newSize);
    if (growBy >= 0) growBy_ = growBy;
    if (size == 0) {
      items_.reset();
      size_ = capacity_ = 0;
      return;
    }
    GrowTo(size);
    std::fill(items_.get() + std::min(size, size_), items_.get() + size, Item{});
    size_ = size;
  }

  Item GetAt(INT_PTR index) const { return items_[Checked(index)]; }
  void SetAt(INT_PTR index, const Item& item) { items_[Checked(index)] = item; }
  Item& ElementAt(INT_PTR index) { return items_[Checked(index)]; }
  const Item& operator[](INT_PTR index) const { return items_[Checked(index)]; }
  Item& operator[](INT_PTR index) { return ElementAt(index); }
  Item* GetData() { return items_.get(); }
  const Item* GetData() const { return items_.get(); }

  // Answers the new item's index.
  INT_PTR Add(const Item& item) {
    GrowTo(size_ + 1);
    items_[size_] = item;
    return static_cast<INT_PTR>(size_++);
  }

 protected:
  const char* name() const { return name_; }

  std::size_t Count(INT_PTR count) const {
    if (count < 0) throw std::invalid_argument(std::string(name_) + ": a count must not be negative");
    return static_cast<std::size_t>(count);
  }
  std::size_t Checked(INT_PTR index) const { return platform::CheckedIndex(name_, index, size_); }

  // Room for at least size items; the items in use keep their values.
  void GrowTo(std::size_t size) {
    if (size <= capacity_) return;
    std::size_t capacity = size;
    if (capacity_ != 0) {
      const std::size_t step = growBy_ > 0 ? static_cast<std::size_t>(growBy_)
                                           : std::clamp<std::size_t>(size_ / 8, kMinimumStep, kMaximumStep);
      capacity = std::max(capacity_ + step, size);
    }
    auto items = std::make_unique<Item[]>(capacity);  // value-initialised: zero
    std::copy_n(items_.get(), size_, items.get());
    items_ = std::move(items);
    capacity_ = capacity;
  }

  // Makes the array size items long; the caller fills the new ones.
  void Resize(std::size_t size) {
    GrowTo(size);
    size_ = size;
  }

 private:
  static constexpr std::size_t kMinimumStep = 4;
  static constexpr std::size_t kMaximumStep = 1024;

  const char* name_;
  std::unique_ptr<Item[]> items_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  INT_PTR growBy_ = 0;  // 0: the default step
};

// GrowableList: the array behind the relationship enumerators. It grows in
// the class library's steps (first one slot, then an eighth of the size, at
// least 4 and at most 1024), so a list filled one item at a time stays small.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

template <class Item>
class GrowableList {
 public:
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  const Item& operator[](std::size_t index) const { return items_[index]; }
  Item& operator[](std::size_t index) { return items_[index]; }

  void Append(const Item& item) {
    if (size_ == capacity_) Grow(size_ + 1);
    items_[size_++] = item;
  }

 private:
  static constexpr std::size_t kMinimumStep = 4;
  static constexpr std::size_t kMaximumStep = 1024;

  void Grow(std::size_t needed) {
    std::size_t capacity = needed;
    if (capacity_ != 0) {
      const std::size_t step = std::clamp(size_ / 8, kMinimumStep, kMaximumStep);
      capacity = std::max(capacity_ + step, needed);
    }
    auto items = std::make_unique<Item[]>(capacity);  // new slots value-initialised: zero
    std::copy_n(items_.get(), size_, items.get());
    items_ = std::move(items);
    capacity_ = capacity;
  }

  std::unique_ptr<Item[]> items_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

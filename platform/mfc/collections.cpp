// CPtrArray's checked access and its growth in steps.
#include "platform/mfc/collections.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/mfc/index_check.h"

namespace {

constexpr const char* kName = "CPtrArray";

std::size_t Count(INT_PTR count) {
  if (count < 0) throw std::invalid_argument(std::string(kName) + ": a count must not be negative");
  return static_cast<std::size_t>(count);
}

}  // namespace

void CPtrArray::GrowTo(std::size_t size) {
  if (size > items_.capacity()) {
    const std::size_t current = items_.size();
    const std::size_t step = growBy_ > 0 ? static_cast<std::size_t>(growBy_) : std::clamp<std::size_t>(current / 8, 4, 1024);
    items_.reserve(std::max(size, current + step));
  }
  items_.resize(size, nullptr);
}

void CPtrArray::SetSize(INT_PTR newSize, INT_PTR growBy) {
  const std::size_t size = Count(newSize);
  if (growBy >= 0) growBy_ = growBy;
  if (size == 0) {
    items_ = {};
    return;
  }
  if (size < items_.size()) {
    items_.resize(size);
  } else {
    GrowTo(size);
  }
}

void* CPtrArray::GetAt(INT_PTR index) const { return items_[platform::CheckedIndex(kName, index, items_.size())]; }

void CPtrArray::SetAt(INT_PTR index, void* item) { items_[platform::CheckedIndex(kName, index, items_.size())] = item; }

void*& CPtrArray::ElementAt(INT_PTR index) { return items_[platform::CheckedIndex(kName, index, items_.size())]; }

INT_PTR CPtrArray::Add(void* item) {
  const INT_PTR index = GetSize();
  GrowTo(items_.size() + 1);
  items_.back() = item;
  return index;
}

void CPtrArray::SetAtGrow(INT_PTR index, void* item) {
  if (index < 0) platform::ThrowIndexOutOfRange(kName, index, items_.size());
  const auto position = static_cast<std::size_t>(index);
  if (position >= items_.size()) GrowTo(position + 1);
  items_[position] = item;
}

void CPtrArray::InsertAt(INT_PTR index, void* item, INT_PTR count) {
  if (index != GetSize()) platform::CheckedIndex(kName, index, items_.size());
  const std::size_t inserted = Count(count);
  const std::size_t oldSize = items_.size();
  GrowTo(oldSize + inserted);
  const auto first = items_.begin() + index;
  std::move_backward(first, items_.begin() + static_cast<std::ptrdiff_t>(oldSize), items_.end());
  std::fill_n(first, inserted, item);
}

void CPtrArray::RemoveAt(INT_PTR index, INT_PTR count) {
  const std::size_t removed = Count(count);
  if (removed == 0) return;
  const std::size_t first = platform::CheckedIndex(kName, index, items_.size());
  platform::CheckedIndex(kName, static_cast<std::ptrdiff_t>(first + removed - 1), items_.size());
  items_.erase(items_.begin() + index, items_.begin() + static_cast<std::ptrdiff_t>(first + removed));
}

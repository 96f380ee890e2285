// CPtrArray's insertion and removal inside the array.
#include "platform/mfc/collections.h"

// Stores, inserts and removes pointers at checked positions. Insertion enlarges the array before
// shifting the tail up, and removal shifts the tail down before shrinking, so elements move only
// within the current size.
void CPtrArray::SetAtGrow(INT_PTR index, void* item) {
  if (index < 0) platform::ThrowIndexOutOfRange(name(), index, static_cast<std::size_t>(GetSize()));
  if (index >= GetSize()) SetSize(index + 1);
  ElementAt(index) = item;
}

void CPtrArray::InsertAt(INT_PTR index, void* item, INT_PTR count) {
  if (index != GetSize()) Checked(index);
  const std::size_t inserted = Count(count);
  const std::size_t oldSize = static_cast<std::size_t>(GetSize());
  Resize(oldSize + inserted);
  void** items = GetData();
  // Inserting 2 at index 1 of 3 moves elements 1 and 2 to 3 and 4, last first because the ranges
  // overlap.
  std::move_backward(items + index, items + oldSize, items + oldSize + inserted);
  std::fill_n(items + index, inserted, item);
}

void CPtrArray::RemoveAt(INT_PTR index, INT_PTR count) {
  const std::size_t removed = Count(count);
  if (removed == 0) return;
  const std::size_t first = Checked(index);
  // The last removed index is checked before anything moves.
  Checked(static_cast<INT_PTR>(first + removed - 1));
  const std::size_t size = static_cast<std::size_t>(GetSize());
  void** items = GetData();
  std::move(items + first + removed, items + size, items + first);
  Resize(size - removed);
}

// The class library's collections that the system uses: CPtrArray, an array
// of untyped pointers that grows in steps. Every index is checked: one
// outside the array throws std::out_of_range.
#pragma once

#include <vector>

#include "platform/win32/types.h"

class CPtrArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return items_.empty(); }

  // New elements are null; a size of 0 frees the storage. growBy -1 keeps the
  // current step; until one is set the array grows by an eighth of its size,
  // at least 4 and at most 1024 elements.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1);

  void* GetAt(INT_PTR index) const;
  void SetAt(INT_PTR index, void* item);
  void*& ElementAt(INT_PTR index);
  void* operator[](INT_PTR index) const { return GetAt(index); }
  void*& operator[](INT_PTR index) { return ElementAt(index); }
  void** GetData() { return items_.data(); }

  // Answers the new element's index.
  INT_PTR Add(void* item);
  // Grows the array (with null elements) when index is past its end.
  void SetAtGrow(INT_PTR index, void* item);
  // index may be the size (appends), not beyond.
  void InsertAt(INT_PTR index, void* item, INT_PTR count = 1);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  void RemoveAll() { SetSize(0); }

 private:
  void GrowTo(std::size_t size);

  std::vector<void*> items_;
  INT_PTR growBy_ = 0;  // 0: the default step
};

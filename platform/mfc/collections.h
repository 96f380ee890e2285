// The class library's collections that the system uses: CPtrArray, an array
// of untyped pointers that grows in steps. Every index is checked: one
// outside the array throws std::out_of_range.
#pragma once

#include "platform/mfc/growable_array.h"

class CPtrArray : public GrowableArray<void*> {
 public:
  CPtrArray() : GrowableArray("CPtrArray") {}

  // Grows the array (with null elements) when index is past its end.
  void SetAtGrow(INT_PTR index, void* item);
  // index may be the size (appends), not beyond.
  void InsertAt(INT_PTR index, void* item, INT_PTR count = 1);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  void RemoveAll() { SetSize(0); }
};

// Template definitions of element_base.h.
#pragma once

#include <new>

#include "platform/com/task_memory.h"

namespace host {

template <class Record>
OwnedCurve MakeFlatCurve(const Record& value, int kind) {
  void* block = CoTaskMemAlloc(sizeof(Record));
  if (block == nullptr) return OwnedCurve();  // out of memory: no curve, as for an empty element
  new (block) Record(value);
  return OwnedCurve(block, kind);
}

}  // namespace host

// InterfaceArray: a growable array of counted interface pointers. It takes
// over the reference of every item added and releases each item it lets go
// of, when it is shrunk and at its end, so a list of an enumerator's answers
// never leaks them.
#pragma once

#include "platform/com/unknown.h"
#include "platform/mfc/growable_array.h"

template <class Interface>
class InterfaceArray {
 public:
  InterfaceArray() = default;
  InterfaceArray(const InterfaceArray&) = delete;
  InterfaceArray& operator=(const InterfaceArray&) = delete;
  ~InterfaceArray() { SetSize(0); }

  INT_PTR GetSize() const { return items_.GetSize(); }
  // The items past the new size are released first; new items are null.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    for (INT_PTR index = newSize < 0 ? GetSize() : newSize; index < GetSize(); ++index) {
      if (Interface* item = items_[index]; item != nullptr) item->Release();
    }
    items_.SetSize(newSize, growBy);
  }
  // Takes over the caller's reference; answers the new item's index.
  INT_PTR Add(Interface* item) { return items_.Add(item); }
  // Not counted for the caller.
  Interface* GetAt(INT_PTR index) const { return items_.GetAt(index); }
  Interface* const* GetData() const { return items_.GetData(); }

 private:
  GrowableArray<Interface*> items_{"InterfaceArray"};
};

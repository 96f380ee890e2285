// IZAssocConnection: a host object that works on a set of objects the
// association engine connects it to (the copier, with the elements it is to
// copy).
#pragma once

#include "platform/com/unknown.h"

struct IZAssocConnection : IUnknown {
  static constexpr IID iid = MakeGuid("{6F1D2B84-0C5A-4E37-9A6E-D2B8F41C7053}");
  // objects: an IEnumUnknown over the set; read from its current position.
  virtual HRESULT Connect(IUnknown* objects) = 0;

 protected:
  ~IZAssocConnection() = default;
};

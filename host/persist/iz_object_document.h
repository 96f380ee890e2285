// IZObjectDocument: the document of an object that belongs to one without
// being filed in it, as a part's planes belong to the part document.
#pragma once

#include "platform/com/unknown.h"

struct IZObjectDocument : IUnknown {
  static constexpr IID iid = MakeGuid("{9A41C6E2-3F85-4B07-A1D9-72E50B8C4F16}");
  // Counted; E_FAIL while the object belongs to no document.
  virtual HRESULT GetObjectDocument(IUnknown** document) = 0;

 protected:
  ~IZObjectDocument() = default;
};

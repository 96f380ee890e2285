// IZDocuments: the documents the application has open.
#pragma once

#include "platform/com/variant.h"

struct IZDocuments : IUnknown {
  static constexpr IID iid = MakeGuid("{A3E61F0B-7C29-4D8E-B5A4-18F0C6D2E937}");
  virtual HRESULT GetCount(LONG* count) = 0;
  // index: VT_I4 from 1 to the count (counted; answers IZDocument).
  // E_INVALIDARG for another type or a number out of range.
  virtual HRESULT Item(VARIANT index, IUnknown** document) = 0;

 protected:
  ~IZDocuments() = default;
};

// IZViews: the views of a document.
#pragma once

#include "platform/com/unknown.h"

struct IZViews : IUnknown {
  static constexpr IID iid = MakeGuid("{269B38B4-81A6-4914-B3F2-F1DB7BFC447B}");
  virtual HRESULT GetCount(LONG* count) = 0;
  // Zero-based; the view is counted. E_INVALIDARG out of range.
  virtual HRESULT Item(LONG index, IUnknown** view) = 0;

 protected:
  ~IZViews() = default;
};

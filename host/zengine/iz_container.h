// IZContainer: the document as the container of its elements.
#pragma once

#include "platform/com/unknown.h"

struct IZContainer : IUnknown {
  static constexpr IID iid = MakeGuid("{C6F6E631-FCC4-48FD-AC0A-2294B7F1EBBF}");
  // Number of objects filed in the container.
  virtual HRESULT GetCount(LONG* count) = 0;

 protected:
  ~IZContainer() = default;
};

// IZDocument: a document of the host.
#pragma once

#include "platform/com/unknown.h"

struct IZDocument : IUnknown {
  static constexpr IID iid = MakeGuid("{7AD7122E-C5E1-4A1B-BF96-1BDAFD19ABC7}");
  // The document's views collection (counted; answers IZViews).
  virtual HRESULT GetViews(IUnknown** views) = 0;

 protected:
  ~IZDocument() = default;
};

// IZSelectSet: the elements the user has selected.
#pragma once

#include "platform/com/unknown.h"

struct IZSelectSet : IUnknown {
  static constexpr IID iid = MakeGuid("{937FD671-7ACD-4907-B8A2-C175667AD67A}");
  virtual HRESULT GetCount(LONG* count) = 0;

 protected:
  ~IZSelectSet() = default;
};

// IZPersist: the class an object is saved and created as.
#pragma once

#include "platform/com/unknown.h"

struct IZPersist : IUnknown {
  static constexpr IID iid = MakeGuid("{D1ACFCA7-EE03-466C-931B-4D0640A50788}");
  virtual HRESULT GetClassID(CLSID* clsid) = 0;

 protected:
  ~IZPersist() = default;
};

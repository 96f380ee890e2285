// IZStyleUsers: the elements that take their look from a style.
#pragma once

#include "platform/com/unknown.h"

struct IZStyleUsers : IUnknown {
  static constexpr IID iid = MakeGuid("{4935237E-DF51-41AB-A560-C12C807EFF81}");
  // 1 while an element uses the style, else 0.
  virtual HRESULT IsInUse(LONG* inUse) = 0;
  // The element takes its look from this style from now on.
  virtual HRESULT AddUser(IUnknown* element) = 0;

 protected:
  ~IZStyleUsers() = default;
};

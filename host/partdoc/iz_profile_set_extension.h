// IZProfileSetExtension: what a new profile set gives its maker, its
// automation object.
#pragma once

#include "platform/com/unknown.h"

struct IZProfileSetExtension : IUnknown {
  static constexpr IID iid = MakeGuid("{E6D49B03-A82F-4157-BC3E-90F1D7A52C6B}");
  // Counted; answers IDispatch and IZOwnedObject.
  virtual HRESULT GetAutomationObject(IUnknown** automation) = 0;

 protected:
  ~IZProfileSetExtension() = default;
};

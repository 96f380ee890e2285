// IZStyledElement: an element whose look comes from a style of the
// document's style manager.
#pragma once

#include "platform/com/unknown.h"

struct IZStyledElement : IUnknown {
  static constexpr IID iid = MakeGuid("{BA4E4A5D-EA40-49D1-B157-700A19285278}");
  // The style manager of the element's document (counted); E_FAIL for an
  // element filed nowhere.
  virtual HRESULT GetStyleManager(IUnknown** manager) = 0;

 protected:
  ~IZStyledElement() = default;
};

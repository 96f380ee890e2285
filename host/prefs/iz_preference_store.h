// IZPreferenceStore: one of the application's stores of options, a set of
// named sections.
#pragma once

#include "platform/com/variant.h"

struct IZPreferenceStore : IUnknown {
  static constexpr IID iid = MakeGuid("{FA1B35E3-9FC1-4347-BB88-3ECB0D773720}");
  // Adds an empty section and answers it (counted); E_FAIL when a section of
  // that name exists already, which is then left as it is.
  virtual HRESULT Add(BSTR name, IUnknown** section) = 0;
  // The section named by a VT_BSTR name (counted; answers IZPreferenceSection);
  // E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT name, IUnknown** section) = 0;

 protected:
  ~IZPreferenceStore() = default;
};

// IZPreferenceSection: the typed values of one section of a preference
// store, by key name or by 1-based position.
#pragma once

#include "platform/com/variant.h"

struct IZPreferenceSection : IUnknown {
  static constexpr IID iid = MakeGuid("{87D596FF-5CDF-47BF-9827-1E270AE111CF}");
  // A copy of the value of key (VT_BSTR name, or VT_I4 position from 1) with
  // the type it was stored with; E_INVALIDARG when there is no such value.
  virtual HRESULT Item(VARIANT key, VARIANT* value) = 0;
  // Stores a copy of value under a VT_BSTR key, whatever the key held
  // before. Values are VT_BOOL, VT_I2, VT_I4, VT_R4, VT_R8 or VT_BSTR;
  // another type is refused with DISP_E_BADVARTYPE.
  virtual HRESULT SetValue(VARIANT key, VARIANT value) = 0;
  virtual HRESULT GetCount(LONG* count) = 0;
  // Takes out the value of a VT_BSTR key; S_FALSE when there is none.
  virtual HRESULT Remove(VARIANT key) = 0;

 protected:
  ~IZPreferenceSection() = default;
};

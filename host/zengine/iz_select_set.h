// IZSelectSet: the elements the user has selected, in the order chosen.
#pragma once

#include "platform/com/unknown.h"

struct IZSelectSet : IUnknown {
  static constexpr IID iid = MakeGuid("{937FD671-7ACD-4907-B8A2-C175667AD67A}");
  // S_FALSE when the element was selected already.
  virtual HRESULT Add(IUnknown* element) = 0;
  // S_FALSE when the element was not selected.
  virtual HRESULT Remove(IUnknown* element) = 0;
  virtual HRESULT RemoveAll() = 0;
  // The selected elements in selection order (counted; answers IEnumUnknown).
  virtual HRESULT Enumerate(IUnknown** enumerator) = 0;
  // S_OK when selected, S_FALSE when not.
  virtual HRESULT Contains(IUnknown* element) = 0;
  virtual HRESULT GetCount(LONG* count) = 0;

 protected:
  ~IZSelectSet() = default;
};

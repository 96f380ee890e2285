// IZViewObjects: the temporary objects attached to a view.
#pragma once

#include "platform/com/enum_unknown.h"

struct IZViewObjects : IUnknown {
  static constexpr IID iid = MakeGuid("{3011683E-FDB7-481C-8E7B-A79F5E7B80A7}");
  virtual HRESULT GetCount(LONG* count) = 0;
  // Counted while attached; S_FALSE when it was attached already.
  virtual HRESULT AddObject(IUnknown* object) = 0;
  // S_FALSE when it was not attached.
  virtual HRESULT RemoveObject(IUnknown* object) = 0;
  // The attached objects in the order they came (each counted).
  virtual HRESULT EnumObjects(IEnumUnknown** objects) = 0;

 protected:
  ~IZViewObjects() = default;
};

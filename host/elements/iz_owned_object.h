// IZOwnedObject: the group or object an element belongs to.
#pragma once

#include "platform/com/unknown.h"

struct IZOwnedObject : IUnknown {
  static constexpr IID iid = MakeGuid("{DFE622C0-EEC4-4698-BB50-B25C291B902B}");
  // The owner (counted); S_FALSE and null for an element of no owner.
  virtual HRESULT GetOwner(IUnknown** owner) = 0;
  // Null: the element belongs to no one.
  virtual HRESULT SetOwner(IUnknown* owner) = 0;

 protected:
  ~IZOwnedObject() = default;
};

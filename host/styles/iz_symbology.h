// IZSymbology: the parent a derived style changes the values of.
#pragma once

#include "platform/com/unknown.h"

struct IZSymbology : IUnknown {
  static constexpr IID iid = MakeGuid("{EBAECF75-BAEE-49FA-8584-69363F147800}");
  // A derived style takes the named style behind symbology as its parent;
  // E_FAIL for a named style, whose look is its own.
  virtual HRESULT SetFrom(IUnknown* symbology) = 0;
  // The parent of a derived style (counted); S_FALSE and null for a named one.
  virtual HRESULT Get(IUnknown** parent) = 0;

 protected:
  ~IZSymbology() = default;
};

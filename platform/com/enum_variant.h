// IEnumVARIANT: the standard enumerator of values, as automation collections
// hand out their items.
#pragma once

#include "platform/com/variant.h"

struct IEnumVARIANT : IUnknown {
  static constexpr IID iid = MakeGuid("{00020404-0000-0000-C000-000000000046}");
  // Up to count values, each the caller's to clear; S_FALSE when fewer were
  // left. fetched may be null when count is 1.
  virtual HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

 protected:
  ~IEnumVARIANT() = default;
};

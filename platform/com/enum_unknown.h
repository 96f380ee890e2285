// IEnumUnknown: the standard enumerator of objects, as collections hand out.
#pragma once

#include "platform/com/unknown.h"

struct IEnumUnknown : IUnknown {
  static constexpr IID iid = MakeGuid("{00000100-0000-0000-C000-000000000046}");
  // Up to count objects (counted); S_FALSE when fewer were left. fetched may
  // be null when count is 1.
  virtual HRESULT Next(ULONG count, IUnknown** objects, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumUnknown** copy) = 0;

 protected:
  ~IEnumUnknown() = default;
};

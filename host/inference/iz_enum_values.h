// IZEnumValues: the numbers of a registered relation (a length, an angle, a
// point's coordinates). Commands implement it; the engine reads it.
#pragma once

#include "platform/com/unknown.h"

struct IZEnumValues : IUnknown {
  static constexpr IID iid = MakeGuid("{B7E2D4F6-1A3C-4B5D-8E9F-0A1B2C3D4E71}");
  // S_FALSE when fewer than count came.
  virtual HRESULT Next(ULONG count, double* values, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IZEnumValues** copy) = 0;

 protected:
  ~IZEnumValues() = default;
};

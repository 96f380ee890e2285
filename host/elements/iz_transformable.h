// IZTransformable: an object that moves, turns, scales and mirrors.
#pragma once

#include "host/vecmath/transform2d.h"
#include "platform/com/unknown.h"

struct IZTransformable : IUnknown {
  static constexpr IID iid = MakeGuid("{DAC6B3A1-3E36-447A-8F45-A2F56B6A36DB}");
  // E_INVALIDARG for a matrix that cannot be inverted (it would flatten the element).
  virtual HRESULT Transform(const Matrix2d* matrix) = 0;

 protected:
  ~IZTransformable() = default;
};

// IZViewGraphics: drawing into a view and converting between view and world.
#pragma once

#include "platform/com/unknown.h"

struct IZViewGraphics : IUnknown {
  static constexpr IID iid = MakeGuid("{58268648-40EC-4A9B-9627-2E772EFF0615}");
  // World units per pixel at the current zoom.
  virtual HRESULT GetScale(double* worldPerPixel) = 0;

 protected:
  ~IZViewGraphics() = default;
};

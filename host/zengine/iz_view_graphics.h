// IZViewGraphics: drawing into a view and converting between view and world.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct IZViewGraphics : IUnknown {
  static constexpr IID iid = MakeGuid("{58268648-40EC-4A9B-9627-2E772EFF0615}");
  // View pixels (y down from the window's top) to world points (z 0).
  virtual HRESULT WindowToWorld(LONG count, const POINT* pixels, Point3d* world) = 0;
  // World points to the nearest view pixels; z is ignored.
  virtual HRESULT WorldToWindow(LONG count, const Point3d* world, POINT* pixels) = 0;

 protected:
  ~IZViewGraphics() = default;
};

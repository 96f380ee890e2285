// IZViewGraphics: drawing into a view, locating in it, and converting
// between view and world.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "host/vecmath/transform2d.h"
#include "host/zengine/locate_records.h"
#include "platform/com/unknown.h"

struct IZViewGraphics : IUnknown {
  static constexpr IID iid = MakeGuid("{58268648-40EC-4A9B-9627-2E772EFF0615}");
  // The view's own graphic set (kind 1), which display lists add their sets to.
  virtual HRESULT GetGraphicSet(LONG kind, IUnknown** viewGraphicSet) = 0;
  // Fills `result` (made by CreateStdZLocateInfoArray) with the elements
  // the criteria find, members before their owners.
  virtual HRESULT Locate(const LocateCriteria* criteria, LONG reserved, IUnknown* result) = 0;
  // View pixels (y down from the window's top) to world points (z 0).
  virtual HRESULT WindowToWorld(LONG count, const POINT* pixels, Point3d* world) = 0;
  // World points to the nearest view pixels; z is ignored.
  virtual HRESULT WorldToWindow(LONG count, const Point3d* world, POINT* pixels) = 0;
  // The world transform a display list draws with; 1 is the identity.
  virtual HRESULT GetTransform(LONG id, Matrix3d* transform) = 0;

 protected:
  ~IZViewGraphics() = default;
};

// IZViewCamera: where a view looks from in the part's space: the plane it
// faces, its target and the box it is fitted to.
#pragma once

#include "host/vecmath/range.h"
#include "platform/com/unknown.h"

struct IZViewCamera : IUnknown {
  static constexpr IID iid = MakeGuid("{2D84B1F6-9A3E-4C07-B5D1-E60F7A2C38B9}");
  // The view's right-hand direction and the point it looks at.
  virtual HRESULT SetTarget(const UnitVector3d* xAxis, const Point3d* target) = 0;
  // The direction the view looks from.
  virtual HRESULT SetNormal(const UnitVector3d* normal) = 0;
  // flags 1: the whole box is seen.
  virtual HRESULT FitRange(const Range3d* box, LONG flags) = 0;
  // flags 0: the view shows the camera's settings from now on.
  virtual HRESULT Apply(LONG flags) = 0;

 protected:
  ~IZViewCamera() = default;
};

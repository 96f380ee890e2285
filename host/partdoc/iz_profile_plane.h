// IZProfilePlane: a plane a profile is drawn on, with its placement in the
// part's space.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

// A plane's placement: its origin and two unit axes in it.
struct Plane3d {
  Point3d origin;
  UnitVector3d xAxis;
  UnitVector3d yAxis;
};

struct IZProfilePlane : IUnknown {
  static constexpr IID iid = MakeGuid("{A7E3D215-6F0C-4B98-92E1-5D4C8B0A36F7}");
  // "Top", "Front", "Right"; the caller frees it.
  virtual HRESULT GetName(BSTR* name) = 0;
  virtual HRESULT GetPlane(Plane3d* plane) = 0;

 protected:
  ~IZProfilePlane() = default;
};

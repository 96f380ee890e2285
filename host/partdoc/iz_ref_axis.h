// The reference axes of the part: an axis element, the collection that makes
// axes from 2D lines, and the feature command's taking of a feature's axis.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/dispatch.h"

struct IZRefAxis : IUnknown {
  static constexpr IID iid = MakeGuid("{3D7B90E4-C215-4A68-8F0B-E6A4D21C5F97}");
  // The axis's two ends in the part's space.
  virtual HRESULT GetAxis(Point3d* start, Point3d* end) = 0;

 protected:
  ~IZRefAxis() = default;
};

struct IZRefAxes : IUnknown {
  static constexpr IID iid = MakeGuid("{B60E4F27-9A1C-4D35-A7E8-1C93F05D62B4}");
  virtual HRESULT Item(VARIANT index, IDispatch** item) = 0;
  virtual HRESULT _NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  // A new axis of the part along the 2D line carried onto the plane;
  // E_INVALIDARG for a plane that is none or a line that is none.
  virtual HRESULT RAThrough2dLine(IDispatch* plane, IDispatch* line, IDispatch** axis) = 0;

 protected:
  ~IZRefAxes() = default;
};

// What a profile command hands the feature command that opened its window.
struct IZFeatureCommand : IUnknown {
  static constexpr IID iid = MakeGuid("{E2A58C13-70D4-4B9F-B631-4F8D27A0E95C}");
  // The feature keeps the axis as its reference axis.
  virtual HRESULT SetReferenceAxis(IUnknown* axis) = 0;

 protected:
  ~IZFeatureCommand() = default;
};

inline constexpr IID kRefAxisDispatch = MakeGuid("{57C2E8A0-1B94-4F36-8D7E-A03C5B1F9E62}");
inline constexpr IID kRefAxesDispatch = MakeGuid("{C91F3A6D-4E28-4B07-B5C3-862E0D7F14A9}");

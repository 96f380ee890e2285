// IZKeyPoints: the points of an element that the user and relationships
// connect to: end points, centres, mid points.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct IZDynamicPoint;

// Kinds of key point, as GetKeyPoint answers them.
enum KeyPointType : LONG {
  kKeyPointNone = 0,      // no point at this index
  kKeyPointWhole = 1,     // a grab here takes the whole element along
  kKeyPointOrdinary = 2,  // a point the user can drag
  kKeyPointHidden = 4,    // a point relationships use but no handle shows
};

// SetKeyPoint of a point the element cannot move there.
inline constexpr HRESULT ZE_KEYPOINT_REFUSED = MakeResult(0x80040210u);

struct IZKeyPoints : IUnknown {
  static constexpr IID iid = MakeGuid("{58557093-7002-462C-948B-518662460E7B}");
  virtual HRESULT GetCount(LONG* count) = 0;
  // value1 and value2 (either may be null) are the curve parameters at the point.
  virtual HRESULT GetKeyPoint(LONG index, Point3d* point, double* value1, double* value2, LONG* type) = 0;
  virtual HRESULT SetKeyPoint(LONG index, const Point3d* point) = 0;
  // Key point ids the element does not own are answered by source (null: none).
  virtual HRESULT SetDynamicPointSource(IZDynamicPoint* source) = 0;

 protected:
  ~IZKeyPoints() = default;
};

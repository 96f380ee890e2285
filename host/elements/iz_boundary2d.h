// IZBoundary2d and IZBoundaryFillPoint: a filled region bounded by closed
// loops, and the point that says which region of the loops is filled.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// What a boundary is made from: count loops, each a list of curves that run
// end to end and close, and the fill point inside the region.
struct Boundary2dGeometry {
  const TypedCurve2dList* loops;
  LONG count;
  double fillX;
  double fillY;
};

// The boundary class is created by this interface's identifier.
struct IZBoundary2d : IUnknown {
  static constexpr IID iid = MakeGuid("{7A41C728-5AAD-4773-A5A4-7EA1149A20FD}");
  // The element keeps copies of the loops. E_INVALIDARG for no loops, a loop
  // that does not close, a curve other than a valid line, ellipse, arc, box
  // or B-spline, or a fill point of other than finite numbers.
  virtual HRESULT SetGeometry(const Boundary2dGeometry* geometry) = 0;
  // *loops: a new list record whose curves are the loops, each of kind 'p',
  // all from the task allocator; the caller frees it with
  // FreeTypedCurve2dData(kCurveKindList, *loops) and then the record itself.
  virtual HRESULT GetBoundaryLoops(TypedCurve2dList** loops) = 0;

 protected:
  ~IZBoundary2d() = default;
};

struct IZBoundaryFillPoint : IUnknown {
  static constexpr IID iid = MakeGuid("{A80719FF-C81F-4565-8443-581A3F2FA2F1}");
  // Takes the point as it is; Recompute says whether it fills the region.
  virtual HRESULT SetFillPoint(double x, double y) = 0;
  virtual HRESULT GetFillPoint(double* x, double* y) = 0;
  // E_FAIL when the fill point lies outside the region the loops bound (inside
  // an even number of them) or on a loop.
  virtual HRESULT Recompute() = 0;

 protected:
  ~IZBoundaryFillPoint() = default;
};

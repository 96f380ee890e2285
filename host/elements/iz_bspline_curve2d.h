// IZBSplineCurve2d, IZBSplineGeometry2d and IZBSplineCurve2dKind: a free-form
// curve held as a non-rational B-spline record with its poles and knots.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZBSplineGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{AF6ECF53-05B1-431E-8DE7-7BB79FE5843D}");
  // A new record with its own data; the caller frees it with FreeBspCurve2d.
  // E_FAIL while the element has no curve yet.
  virtual HRESULT GetGeometry(BspCurve2d** curve) = 0;
  // The element keeps a copy of the record and its data. E_INVALIDARG for a
  // curve that is not a valid B-spline of finite poles and knots.
  virtual HRESULT SetGeometry(const BspCurve2d* curve) = 0;

 protected:
  ~IZBSplineGeometry2d() = default;
};

struct IZBSplineCurve2d : IUnknown {
  static constexpr IID iid = MakeGuid("{4295738A-973C-480C-A349-E803FBE31336}");
  // As IZBSplineGeometry2d: a new record the caller frees with FreeBspCurve2d.
  virtual HRESULT GetCurve(BspCurve2d** curve) = 0;
  virtual HRESULT SetCurve(const BspCurve2d* curve) = 0;
  virtual HRESULT GetLength(double* length) = 0;
  virtual HRESULT GetBspCurveOrder(LONG* order) = 0;
  // Nodes are the curve's points at its distinct knot values, numbered from 1
  // at the start; *node is the number of the one nearest to (x, y).
  virtual HRESULT GetBspCurveNodeAtPoint(double x, double y, LONG* node) = 0;
  // Inserts a knot `times` times (1 .. order - 1) at the curve point nearest
  // to (x, y); the shape does not change. S_FALSE when a node is already there.
  virtual HRESULT InsertBspCurveNode(LONG times, double x, double y) = 0;
  // Removes node `node`: an end node takes its piece with it, an interior
  // node joins its two pieces into one that leaves the neighbouring nodes
  // as before. The curve is left in its piecewise Bezier form. E_INVALIDARG
  // for a number that is no node, or when the curve has one piece only.
  virtual HRESULT DeleteBspCurveNode(LONG node) = 0;

 protected:
  ~IZBSplineCurve2d() = default;
};

// Answered by B-spline elements only: commands tell curve kinds apart by it.
struct IZBSplineCurve2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{3DEA244F-5D1E-4106-9250-7465687CF4A9}");

 protected:
  ~IZBSplineCurve2dKind() = default;
};

// IZArc2d, IZArcGeometry2d and IZArc2dKind: a circular arc. The geometry interface is
// answered by elliptical arcs as well, so that locating "arcs" finds both.
// Angles are radians; points pass as two doubles.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZArcGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{0372D986-1C11-4AE9-9A64-3C1C8EA6F248}");
  virtual HRESULT GetGeometry(Arc2d* arc) = 0;
  // E_INVALIDARG for a record the element cannot keep: a radius within the
  // distance tolerance, an axis not of unit length, a sweep outside
  // (0, 2 pi], and for a circular arc unequal radii.
  virtual HRESULT SetGeometry(const Arc2d* arc) = 0;

 protected:
  ~IZArcGeometry2d() = default;
};

struct IZArc2d : IUnknown {
  static constexpr IID iid = MakeGuid("{68F88D21-F93C-4BC7-A53A-B5BD3DD1AFE5}");
  virtual HRESULT GetCenter(double* x, double* y) = 0;
  // Moves the whole arc.
  virtual HRESULT SetCenter(double x, double y) = 0;
  virtual HRESULT GetRadius(double* radius) = 0;
  // Keeps the centre and both angles.
  virtual HRESULT SetRadius(double radius) = 0;
  // Direction of the start point from the centre, in [0, 2 pi).
  virtual HRESULT GetStartAngle(double* angle) = 0;
  // Turns the arc about its centre; the sweep stays.
  virtual HRESULT SetStartAngle(double angle) = 0;
  // In (0, 2 pi], whichever way the arc runs.
  virtual HRESULT GetSweepAngle(double* angle) = 0;
  // Keeps the start; the end moves.
  virtual HRESULT SetSweepAngle(double angle) = 0;
  virtual HRESULT GetStartPoint(double* x, double* y) = 0;
  // The start slides along the circle to the point seen from the centre
  // towards (x, y); centre, radius and end stay. E_INVALIDARG at the centre.
  virtual HRESULT SetStartPoint(double x, double y) = 0;
  virtual HRESULT GetEndPoint(double* x, double* y) = 0;
  // As SetStartPoint, for the end.
  virtual HRESULT SetEndPoint(double x, double y) = 0;
  // The handles' names for GetCenter, GetStartPoint, GetEndPoint,
  // SetStartPoint and SetEndPoint: the same operations.
  virtual HRESULT GetArcCenter(double* x, double* y) = 0;
  virtual HRESULT GetArcStartPoint(double* x, double* y) = 0;
  virtual HRESULT GetArcEndPoint(double* x, double* y) = 0;
  virtual HRESULT SetArcStartPoint(double x, double y) = 0;
  virtual HRESULT SetArcEndPoint(double x, double y) = 0;
  // The arc record, its radii equal and its first axis along +x.
  virtual HRESULT GetCurve(Arc2d* arc) = 0;
  virtual HRESULT SetCurve(const Arc2d* arc) = 0;

 protected:
  ~IZArc2d() = default;
};

// Answered by circular arc elements only: commands tell curve kinds apart by it.
struct IZArc2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{E8F01483-8C6A-485C-A584-543F735F21F9}");

 protected:
  ~IZArc2dKind() = default;
};

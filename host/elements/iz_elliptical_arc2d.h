// IZEllipticalArc2d and IZEllipticalArc2dKind: a part of an ellipse. Its geometry interface is
// IZArcGeometry2d, shared with circular arcs. Angles are radians; the start
// angle is the ellipse angle from the first axis, not a direction.
#pragma once

#include "host/elements/iz_arc2d.h"

struct IZEllipticalArc2d : IUnknown {
  static constexpr IID iid = MakeGuid("{A11ADEFB-829F-485A-AB8B-73AB62C65A76}");
  virtual HRESULT GetStartPoint(double* x, double* y) = 0;
  // The start slides along the ellipse to its point seen from the centre
  // towards (x, y); the end stays. E_INVALIDARG at the centre.
  virtual HRESULT SetStartPoint(double x, double y) = 0;
  virtual HRESULT GetEndPoint(double* x, double* y) = 0;
  // As SetStartPoint, for the end.
  virtual HRESULT SetEndPoint(double x, double y) = 0;
  virtual HRESULT GetCenter(double* x, double* y) = 0;
  // Moves the whole arc.
  virtual HRESULT SetCenter(double x, double y) = 0;
  // The first axis's angle from +x, in (-pi, pi].
  virtual HRESULT GetOrientation(double* angle) = 0;
  // Turns the arc about its centre.
  virtual HRESULT SetOrientation(double angle) = 0;
  // In [0, 2 pi).
  virtual HRESULT GetStartAngle(double* angle) = 0;
  // Keeps the sweep: the arc moves round its ellipse.
  virtual HRESULT SetStartAngle(double angle) = 0;
  // In (0, 2 pi], whichever way the arc runs.
  virtual HRESULT GetSweepAngle(double* angle) = 0;
  // Keeps the start angle.
  virtual HRESULT SetSweepAngle(double angle) = 0;
  // The radius along the first axis.
  virtual HRESULT GetPrimaryRadius(double* radius) = 0;
  // Radius setters keep the centre, the angles and the other radius;
  // E_INVALIDARG for a radius within the distance tolerance.
  virtual HRESULT SetPrimaryRadius(double radius) = 0;
  virtual HRESULT GetSecondaryRadius(double* radius) = 0;
  virtual HRESULT SetSecondaryRadius(double radius) = 0;
  virtual HRESULT GetCurve(Arc2d* arc) = 0;

 protected:
  ~IZEllipticalArc2d() = default;
};

// Answered by elliptical arc elements only: commands tell curve kinds apart by it.
struct IZEllipticalArc2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{5D238FA8-4CFF-4F2D-BF16-A1E8C3243E9F}");

 protected:
  ~IZEllipticalArc2dKind() = default;
};

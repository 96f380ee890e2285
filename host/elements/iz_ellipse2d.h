// IZEllipse2d, IZEllipseGeometry2d and IZEllipse2dKind: a full ellipse. Its primary radius
// lies along the first axis, whose direction is the orientation; the
// secondary radius a quarter turn counter-clockwise of it. Either may be
// the longer.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZEllipseGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{CA788444-2CEB-471B-B322-E93C93934172}");
  virtual HRESULT GetGeometry(Ellipse2d* ellipse) = 0;
  // E_INVALIDARG for a record with a radius within the distance tolerance or
  // an axis not of unit length.
  virtual HRESULT SetGeometry(const Ellipse2d* ellipse) = 0;

 protected:
  ~IZEllipseGeometry2d() = default;
};

struct IZEllipse2d : IUnknown {
  static constexpr IID iid = MakeGuid("{4C9C650C-35C4-475B-8D87-BFC213E32BE3}");
  virtual HRESULT GetCenter(double* x, double* y) = 0;
  // Moves the whole ellipse.
  virtual HRESULT SetCenter(double x, double y) = 0;
  virtual HRESULT GetPrimaryRadius(double* radius) = 0;
  // Radius setters keep the centre, the orientation and the other radius;
  // E_INVALIDARG for a radius within the distance tolerance.
  virtual HRESULT SetPrimaryRadius(double radius) = 0;
  virtual HRESULT GetSecondaryRadius(double* radius) = 0;
  virtual HRESULT SetSecondaryRadius(double radius) = 0;
  // The first axis's angle from +x, radians in (-pi, pi].
  virtual HRESULT GetOrientation(double* angle) = 0;
  // Turns the ellipse about its centre to the angle.
  virtual HRESULT SetOrientation(double angle) = 0;
  virtual HRESULT GetPerimeter(double* length) = 0;
  virtual HRESULT GetArea(double* area) = 0;
  virtual HRESULT GetCurve(Ellipse2d* ellipse) = 0;
  virtual HRESULT SetCurve(const Ellipse2d* ellipse) = 0;

 protected:
  ~IZEllipse2d() = default;
};

// Answered by ellipse elements only: commands tell curve kinds apart by it.
struct IZEllipse2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{913DE23F-F125-4844-986B-54E9E71CB648}");

 protected:
  ~IZEllipse2dKind() = default;
};

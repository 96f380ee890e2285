// IZCircle2d, IZCircleGeometry2d and IZCircle2dKind: a full circle, kept as an ellipse record
// with equal radii.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZCircleGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{D0510643-FA9C-489A-BD68-5C197FDB930B}");
  virtual HRESULT GetGeometry(Ellipse2d* circle) = 0;
  // E_INVALIDARG for a record that is no usable circle (unequal radii, a
  // radius within the distance tolerance, an axis not of unit length).
  virtual HRESULT SetGeometry(const Ellipse2d* circle) = 0;

 protected:
  ~IZCircleGeometry2d() = default;
};

struct IZCircle2d : IUnknown {
  static constexpr IID iid = MakeGuid("{0D2121CA-D6E2-4564-B458-5200FBC6A5C4}");
  virtual HRESULT GetRadius(double* radius) = 0;
  // Keeps the centre; E_INVALIDARG for a radius within the distance tolerance.
  virtual HRESULT SetRadius(double radius) = 0;
  virtual HRESULT GetDiameter(double* diameter) = 0;
  virtual HRESULT SetDiameter(double diameter) = 0;
  virtual HRESULT GetCircumference(double* length) = 0;
  virtual HRESULT GetArea(double* area) = 0;
  virtual HRESULT GetCenter(double* x, double* y) = 0;
  // Moves the whole circle.
  virtual HRESULT SetCenter(double x, double y) = 0;
  // The end of the circle's first axis (its angle 0): the key point that
  // sets the radius.
  virtual HRESULT GetAxisPoint(double* x, double* y) = 0;
  virtual HRESULT GetCurve(Ellipse2d* circle) = 0;
  virtual HRESULT SetCurve(const Ellipse2d* circle) = 0;

 protected:
  ~IZCircle2d() = default;
};

// Answered by circle elements only: commands tell curve kinds apart by it.
struct IZCircle2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{01EB88FA-8704-4E86-B2AB-6EC5C482531A}");

 protected:
  ~IZCircle2dKind() = default;
};

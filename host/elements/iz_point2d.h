// IZPoint2d and IZPointGeometry2d: a point element, a single position.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct IZPointGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{A8B3C00B-C770-47B5-8FC2-13455A46B914}");
  virtual HRESULT GetGeometry(Point2d* point) = 0;
  // E_INVALIDARG for a position that is not finite.
  virtual HRESULT SetGeometry(const Point2d* point) = 0;

 protected:
  ~IZPointGeometry2d() = default;
};

struct IZPoint2d : IUnknown {
  static constexpr IID iid = MakeGuid("{F8C9FE1A-DDBE-432F-9052-482077698E4B}");
  // The position as one value.
  virtual HRESULT GetPointLocation(Point2d* point) = 0;
  virtual HRESULT GetXY(double* x, double* y) = 0;
  virtual HRESULT GetX(double* x) = 0;
  virtual HRESULT GetY(double* y) = 0;
  // Each setter changes only the coordinates it names.
  virtual HRESULT SetX(double x) = 0;
  virtual HRESULT SetY(double y) = 0;
  virtual HRESULT SetXY(double x, double y) = 0;

 protected:
  ~IZPoint2d() = default;
};

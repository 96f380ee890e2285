// IZPoint2d, IZPointGeometry2d and IZPoint2dKind: a point element, a single position.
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

// Answered by point elements only: commands tell curve kinds apart by it.
struct IZPoint2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{1D8B45A3-5107-4E23-84F9-2E33214E1908}");

 protected:
  ~IZPoint2dKind() = default;
};

// IZLine2d, IZLineGeometry2d and IZLine2dKind: a straight line segment.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZLineGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{61551CDB-8923-4FD9-A7FF-EA75D564E408}");
  virtual HRESULT GetGeometry(Line2d* line) = 0;
  // E_INVALIDARG for a record whose direction is not of unit length.
  virtual HRESULT SetGeometry(const Line2d* line) = 0;

 protected:
  ~IZLineGeometry2d() = default;
};

struct IZLine2d : IUnknown {
  static constexpr IID iid = MakeGuid("{F238B4D3-1735-4CED-886C-B5BA602412C9}");
  // Angle of the direction from start to end, radians in (-pi, pi].
  virtual HRESULT GetAngle(double* angle) = 0;
  virtual HRESULT SetAngle(double angle) = 0;
  virtual HRESULT GetLength(double* length) = 0;
  // Keeps the start point and the direction; a negative length turns the
  // line round. E_INVALIDARG for a magnitude below the distance tolerance.
  virtual HRESULT SetLength(double length) = 0;
  virtual HRESULT GetStartPoint(double* x, double* y) = 0;
  virtual HRESULT GetEndPoint(double* x, double* y) = 0;
  virtual HRESULT SetStartPoint(double x, double y) = 0;
  virtual HRESULT SetEndPoint(double x, double y) = 0;
  virtual HRESULT GetCurve(Line2d* line) = 0;
  virtual HRESULT SetCurve(const Line2d* line) = 0;

 protected:
  ~IZLine2d() = default;
};

// Answered by line elements only: commands tell curve kinds apart by it.
struct IZLine2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{164B347B-977D-43DC-A751-EC0EC46C1CE8}");

 protected:
  ~IZLine2dKind() = default;
};

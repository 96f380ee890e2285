// IZChamfer2d and IZChamfer2dKind: the straight cut across the corner of
// two legs (lines, arcs or circles), with its angle A and its setbacks B and C.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// A chamfer is a line from its first leg to its second, the legs ending on
// it (a circle stays whole). A refit answers S_FALSE (1) and changes nothing
// when the legs admit no such chamfer: legs that do not cross, a setback
// beyond the far end of a leg, or an angle that does not reach the second
// leg. Values not given are kept.
struct IZChamfer2d : IUnknown {
  static constexpr IID iid = MakeGuid("{8C9D5B65-189E-48A6-84CC-AB200B3AE71C}");
  virtual HRESULT SetAngle(double a) = 0;
  virtual HRESULT GetAngle(double* a) = 0;
  virtual HRESULT SetFirstSetback(double b) = 0;
  virtual HRESULT GetFirstSetback(double* b) = 0;
  virtual HRESULT SetSecondSetback(double c) = 0;
  virtual HRESULT GetSecondSetback(double* c) = 0;
  // Where the legs' lines cross.
  virtual HRESULT GetCorner(double* x, double* y) = 0;
  virtual HRESULT GetEndPoints(double* x1, double* y1, double* x2, double* y2) = 0;
  // Counted; either out pointer may be null.
  virtual HRESULT GetLegs(IUnknown** first, IUnknown** second) = 0;
  // The point picks the corner's quadrant.
  virtual HRESULT RefitBC(double x, double y, double b, double c) = 0;
  virtual HRESULT RefitAB(double x, double y, double a, double b) = 0;
  virtual HRESULT RefitAC(double x, double y, double a, double c) = 0;
  virtual HRESULT RefitA(double x, double y, double a) = 0;
  virtual HRESULT RefitB(double x, double y, double b) = 0;
  virtual HRESULT RefitC(double x, double y, double c) = 0;
  virtual HRESULT GetLine(Line2d* line) = 0;
  // Takes the line as it is, legs and values untouched.
  virtual HRESULT SetLine(const Line2d* line) = 0;
  // Moves the chamfer across the corner, at angle a to the first leg, until
  // its line runs through the point (for straight legs; curved ones as near
  // as their setback scales). S_FALSE for a point on the corner's far side.
  virtual HRESULT RefitThroughPoint(double x, double y, double a) = 0;

 protected:
  ~IZChamfer2d() = default;
};

// Answered by chamfer elements only: commands tell curve kinds apart by it.
struct IZChamfer2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{C35A10D9-8E2C-4902-83AB-DBC4C01B8158}");

 protected:
  ~IZChamfer2dKind() = default;
};

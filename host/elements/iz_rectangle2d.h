// IZRectangle2d, IZRectangleGeometry2d and IZRectangle2dKind: a rectangle
// held as a box record (origin corner, unit x axis, signed width and height).
// Groups answer the first two as well, for the box around their members.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZRectangleGeometry2d : IUnknown {
  static constexpr IID iid = MakeGuid("{D9AD5140-E215-40D3-BB57-E4910900A8CE}");
  virtual HRESULT GetGeometry(Box2d* box) = 0;
  // E_INVALIDARG for a box of other than finite numbers, an x axis not of
  // unit length, or a side shorter than the distance tolerance.
  virtual HRESULT SetGeometry(const Box2d* box) = 0;

 protected:
  ~IZRectangleGeometry2d() = default;
};

struct IZRectangle2d : IUnknown {
  static constexpr IID iid = MakeGuid("{AF0F3D11-A0F3-4C5C-BF96-839AB823D6D4}");
  // Width runs along the x axis, height a quarter turn counter-clockwise of
  // it; either is negative when the box lies on the other side. Setting one
  // keeps the origin corner, the other side and the angle; a size smaller
  // than the distance tolerance is E_INVALIDARG.
  virtual HRESULT GetWidth(double* width) = 0;
  virtual HRESULT SetWidth(double width) = 0;
  virtual HRESULT GetHeight(double* height) = 0;
  virtual HRESULT SetHeight(double height) = 0;
  // The x axis's angle from +x, radians in [0, 2 pi); setting it turns the
  // box about its origin corner.
  virtual HRESULT GetAngle(double* angle) = 0;
  virtual HRESULT SetAngle(double angle) = 0;
  // The origin corner; setting it moves the box without turning it.
  virtual HRESULT GetReferencePoint(double* x, double* y) = 0;
  virtual HRESULT SetReferencePoint(double x, double y) = 0;
  virtual HRESULT GetPerimeter(double* perimeter) = 0;
  virtual HRESULT GetArea(double* area) = 0;
  virtual HRESULT GetCurve(Box2d* box) = 0;

 protected:
  ~IZRectangle2d() = default;
};

// Answered by rectangle elements only (a group's box is no rectangle).
struct IZRectangle2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{909A1491-23B6-4EF5-AEFF-DDA176A72BA1}");
  // Files the four sides in the rectangle's document, as lines of its owner
  // and style, and takes the rectangle out. The rectangle still names them
  // as its members "l0" to "l3" afterwards. E_FAIL when it is not filed.
  virtual HRESULT DropToLines() = 0;

 protected:
  ~IZRectangle2dKind() = default;
};

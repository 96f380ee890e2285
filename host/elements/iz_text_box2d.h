// IZTextBox2d and IZTextFactory: a box of text on the sheet, and the
// document's extension object that makes new ones.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct IZTextBox2d : IUnknown {
  static constexpr IID iid = MakeGuid("{5B0F1C59-7D0E-4C43-9C6B-1E5F0F7A2D64}");
  // The top-left corner of the turned box, which extends from it along the
  // angle by its width and downwards by its height; z is always 0 on a sheet.
  virtual HRESULT GetOrigin(double* x, double* y, double* z) = 0;
  virtual HRESULT GetWidth(double* width) = 0;
  virtual HRESULT GetHeight(double* height) = 0;
  // The top-left corner stays; E_INVALIDARG for a side under the distance
  // tolerance.
  virtual HRESULT SetWidth(double width) = 0;
  virtual HRESULT SetHeight(double height) = 0;
  // Radians; the box turns about its lower-left corner.
  virtual HRESULT GetAngle(double* angle) = 0;
  virtual HRESULT SetAngle(double angle) = 0;
  // Places the box so that its top-left corner, with the box turned back to
  // level about its lower-left one, lies at point.
  virtual HRESULT SetReferencePoint(Point3d point) = 0;
  // Horizontal 0 left, 1 centre, 2 right; vertical 0 top, 4 middle, 8 bottom.
  virtual HRESULT SetJustification(LONG justification) = 0;

 protected:
  ~IZTextBox2d() = default;
};

// The text factory extension class, as GetExtensionObject is asked for it.
inline constexpr CLSID kTextFactoryExtensionId = MakeGuid("{C0A5B3E2-2F47-4E0B-A3F9-6D1C9E04B7A1}");

struct IZTextFactory : IUnknown {
  static constexpr IID iid = MakeGuid("{8E3D5A71-94C2-4F6B-B0D8-27A4C5E1F390}");
  // A new, empty text box spanning the two corners, in any order, filed into
  // the factory's document (counted). E_INVALIDARG unless the corners are
  // finite and apart in both x and y by more than the distance tolerance.
  virtual HRESULT CreateTextBox(Point3d corner, Point3d opposite, IUnknown** textBox) = 0;

 protected:
  ~IZTextFactory() = default;
};

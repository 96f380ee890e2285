// IZElement2d: what every 2D element of a document offers.
#pragma once

#include "platform/com/variant.h"

struct IZElement2d : IUnknown {
  static constexpr IID iid = MakeGuid("{18F8E74B-A485-4D50-90C4-ECA3A729FD29}");
  // Takes the element out of its document.
  virtual HRESULT Delete() = 0;
  // Moves the element by (toX - fromX, toY - fromY).
  virtual HRESULT Move(double fromX, double fromY, double toX, double toY) = 0;
  virtual HRESULT GetRange2d(double* lowX, double* lowY, double* highX, double* highY) = 0;
  // *copy: a new element like this one (kind, geometry, style; a group with
  // moved copies of its members) moved by (dx, dy), filed in this element's
  // document beside it, under its owner. Counted. E_INVALIDARG when this
  // element is not filed or the offset is not finite.
  virtual HRESULT CopyMoved(double dx, double dy, IUnknown** copy) = 0;
  // A new element of the same kind and look moved by (dx, dy) (numbers, or
  // VT_ERROR for 0), filed nowhere and owned by the element's owner
  // (counted).
  virtual HRESULT CopyTransformed(VARIANT dx, VARIANT dy, IUnknown** copy) = 0;
  // The element as a list shows it ("Group 7"), cut to capacity characters
  // with its terminator; options are not read.
  virtual HRESULT GetDisplayText(VARIANT options, LONG capacity, OLECHAR* text) = 0;

 protected:
  ~IZElement2d() = default;
};

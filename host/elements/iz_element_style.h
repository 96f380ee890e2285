// IZElementStyle: how an element is drawn: colour, width, dashes, style name.
// An element filed in a document takes its look from a style of the
// document; a change of one value gives it a style derived from that one.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

struct IZElementStyle : IUnknown {
  static constexpr IID iid = MakeGuid("{1969776C-0F14-4760-BBA5-3255223B8566}");
  // In a document the name must name one of its styles, which the element
  // takes as a whole.
  virtual HRESULT SetStyleName(BSTR name) = 0;
  virtual HRESULT GetStyleName(BSTR* name) = 0;
  virtual HRESULT SetColor(COLORREF color) = 0;
  virtual HRESULT GetColor(COLORREF* color) = 0;
  // Width in millimetres; 0 is the thinnest line a device draws.
  virtual HRESULT SetWidth(double width) = 0;
  virtual HRESULT GetWidth(double* width) = 0;
  virtual HRESULT SetDashType(SHORT type) = 0;
  virtual HRESULT GetDashType(SHORT* type) = 0;
  // The dash lengths; none for the dash type's own pattern.
  virtual HRESULT GetDashCount(LONG* count) = 0;
  // capacity is the room in lengths, at least the dash count.
  virtual HRESULT GetDashLengths(LONG capacity, double* lengths) = 0;
  // The dash type's pattern with these lengths (count 0: its own pattern);
  // E_INVALIDARG for more than six lengths or one that is negative (other
  // than -1, the line's weight) or not finite.
  virtual HRESULT SetDashLengths(LONG count, const double* lengths) = 0;

 protected:
  ~IZElementStyle() = default;
};

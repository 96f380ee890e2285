// IZLineStyle: the look a line style gives its elements: colour, width and
// dash pattern.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

// The kind of values a line style holds: the only kind the host knows.
inline constexpr LONG kLineStyleValueKind = 11;

struct IZLineStyle : IUnknown {
  static constexpr IID iid = MakeGuid("{FD7DD196-AE3D-40E3-8CA5-FB5F91C96ECF}");
  // A derived style answers its parent's name.
  virtual HRESULT GetName(BSTR* name) = 0;
  // Only kLineStyleValueKind is accepted.
  virtual HRESULT SetValueKind(LONG kind) = 0;
  virtual HRESULT SetColour(COLORREF colour) = 0;
  virtual HRESULT GetColour(COLORREF* colour) = 0;
  // Millimetres, 0 to 1000; 0 is the thinnest line a device draws.
  virtual HRESULT SetWidth(double width) = 0;
  virtual HRESULT GetWidth(double* width) = 0;
  // count lengths (at most kMaxDashLengths, each finite and not negative but
  // for -1.0, the line width) of the dash type; count 0 for the type's own.
  virtual HRESULT SetDashPattern(LONG count, const double* lengths, LONG type) = 0;
  virtual HRESULT GetDashCount(LONG* count) = 0;
  // capacity is the room in lengths, at least the dash count.
  virtual HRESULT GetDashPattern(LONG capacity, double* lengths, LONG* type) = 0;
  // A named style's own name and the name of the style it was based on
  // (null or empty: none); E_FAIL on a derived style.
  virtual HRESULT SetName(const OLECHAR* name) = 0;
  virtual HRESULT SetBasedOn(const OLECHAR* basedOn) = 0;
  // An empty name when the style was based on none.
  virtual HRESULT GetBasedOn(BSTR* basedOn) = 0;

 protected:
  ~IZLineStyle() = default;
};

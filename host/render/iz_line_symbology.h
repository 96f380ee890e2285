// IZLineSymbology: how temporary graphics draw their lines: colour, width
// and an optional dash.
#pragma once

#include "platform/com/unknown.h"

struct IZLineSymbology : IUnknown {
  static constexpr IID iid = MakeGuid("{8B3E61D4-27A9-4C05-9F1E-6D4A0C52B7E3}");
  virtual HRESULT SetColour(COLORREF colour) = 0;
  // View pixels: temporary graphics keep their size across zooms. Not negative.
  virtual HRESULT SetWidth(double pixels) = 0;
  // Only kLineStyleValueKind is accepted.
  virtual HRESULT SetValueKind(LONG kind) = 0;
  // dash: an object answering IZColor that was given a pixel dash (kPixelDashKind);
  // null draws solid lines again.
  virtual HRESULT SetDash(IUnknown* dash) = 0;

 protected:
  ~IZLineSymbology() = default;
};

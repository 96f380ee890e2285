// IZFillSymbology: a look that fills the closed curves it draws, for
// temporary graphics and, as a document style, for elements.
#pragma once

#include "platform/com/unknown.h"

// What a fill symbology is set from; the colour leads, as callers pass the
// address of a 32-bit fill value.
struct FillValues {
  COLORREF colour;
};

struct IZFillSymbology : IUnknown {
  static constexpr IID iid = MakeGuid("{2C94A7E0-5B1D-4F38-8E6C-A31F07D9B45C}");
  virtual HRESULT SetColour(COLORREF colour) = 0;
  // Only kLineStyleValueKind is accepted.
  virtual HRESULT SetValueKind(LONG kind) = 0;
  virtual HRESULT Set(const FillValues* values) = 0;

 protected:
  ~IZFillSymbology() = default;
};

// IZFillSymbology: temporary graphics that fill the closed curves they draw.
#pragma once

#include "platform/com/unknown.h"

struct IZFillSymbology : IUnknown {
  static constexpr IID iid = MakeGuid("{2C94A7E0-5B1D-4F38-8E6C-A31F07D9B45C}");
  virtual HRESULT SetColour(COLORREF colour) = 0;
  // Only kLineStyleValueKind is accepted.
  virtual HRESULT SetValueKind(LONG kind) = 0;

 protected:
  ~IZFillSymbology() = default;
};

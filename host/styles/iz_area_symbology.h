// IZAreaSymbology: the look of a region with holes, which takes its colour
// from the fill symbology it is set from (IZSymbology::SetFrom).
#pragma once

#include "platform/com/unknown.h"

// The one way an area is filled so far: solid, by the even-odd rule.
inline constexpr LONG kSolidAreaFill = 1;

struct IZAreaSymbology : IUnknown {
  static constexpr IID iid = MakeGuid("{8E3B61D4-27A9-4C05-B1F8-5D0C94E2A76B}");
  // kSolidAreaFill; any other value is E_INVALIDARG.
  virtual HRESULT SetFillKind(LONG kind) = 0;

 protected:
  ~IZAreaSymbology() = default;
};

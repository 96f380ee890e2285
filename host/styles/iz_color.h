// IZColor: how a value object of the style manager is given its value.
#pragma once

#include "host/styles/iz_pattern_value.h"

struct IZColor : IUnknown {
  static constexpr IID iid = MakeGuid("{40887491-606A-4D29-BD1E-458F7BCD749C}");
  // The pattern is copied; E_INVALIDARG for a record of another kind, too many
  // or bad lengths, or a scale that is not positive.
  virtual HRESULT Set(const DashPatternRecord* pattern) = 0;

 protected:
  ~IZColor() = default;
};

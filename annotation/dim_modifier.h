// The modifier a dimension's placement and drag take from the keys held:
// Shift wins over Ctrl, as both the placement command and the handle drag
// hand it to the host.
#pragma once

#include "platform/win32/types.h"

inline constexpr LONG kDimensionNoModifier = 0;
inline constexpr LONG kDimensionShiftModifier = 1;
inline constexpr LONG kDimensionCtrlModifier = 2;

constexpr LONG DimensionModifier(bool shift, bool control) {
  if (shift) return kDimensionShiftModifier;
  return control ? kDimensionCtrlModifier : kDimensionNoModifier;
}

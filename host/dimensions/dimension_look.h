// How a dimension's own parameters make it look: its text height, the
// decimals its value shows and the terminator drawn at each end.
#pragma once

#include "host/dimensions/dimension_measure.h"
#include "host/styles/dim_style_layout.h"

namespace host {

// The height of a dimension's text, millimetres on the sheet, when its
// parameters give none.
inline constexpr double kDimensionTextHeight = 3.5;
// The terminator drawn where the parameters name none the host draws.
inline constexpr int kDefaultTerminator = 6;

struct DimensionLook {
  double textHeight = kDimensionTextHeight;
  int decimals = 2;
  int terminators[2] = {kDefaultTerminator, kDefaultTerminator};  // first end, second end
};

// TextValue1 the height (a height that is not positive keeps the default),
// the precision in force less one the decimals, Terminator1 and Terminator2.
DimensionLook DimensionLookOf(const DimStyleBlock& parameters, DimensionKind kind);

}  // namespace host

// Where the border page draws its sheet preview: the sheet fitted into the
// frame with its proportions kept and centred, and the margin rectangle
// inside it, in pixels.
#pragma once

#include <optional>

#include "platform/win32/types.h"

struct SheetMargins {
  double top = 0.0;
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The largest rectangle of the sheet's proportions inside `frame`, centred;
// none for a sheet with a side that is not positive.
std::optional<RECT> FitSheetInFrame(const RECT& frame, double width, double height);
// The margins scaled from the sheet onto its preview, each cut toward zero.
RECT PreviewMarginRect(const RECT& sheet, double width, double height, const SheetMargins& margins);
// A margin as the border page keeps it: at least 0, at most its side less
// the opposite margin.
double ClampMargin(double value, double side, double opposite);

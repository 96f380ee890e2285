// The world range one printed page shows: the printer's printable area in
// millimetres, each axis by its own resolution, enlarged by the sheet's
// scale so that each sheet prints at its own scale.
#pragma once

#include <optional>

#include "host/vecmath/range.h"
#include "sheets/sheet_scale_pair.h"

struct PrinterArea {
  int widthDots;   // HORZRES
  int heightDots;  // VERTRES
  int dotsPerInchAcross;  // LOGPIXELSX
  int dotsPerInchDown;    // LOGPIXELSY
};

// From world (0, 0). None for a printer under one dot per inch or without
// an area. A scale whose values are not both positive prints at full scale.
std::optional<Range2d> PrintedPageRange(const PrinterArea& printer, const SheetScalePair& scale);

// Printed page ranges. Database units are millimetres, so an inch of the
// printer is 25.4 of them.
#include "sheets/print_page_range.h"

#include <cmath>

namespace {

// Turns a printer's dots and a sheet's scale into the world rectangle that one page covers.
constexpr double kMillimetresPerInch = 25.4;

bool IsUsable(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace

std::optional<Range2d> PrintedPageRange(const PrinterArea& printer, const SheetScalePair& scale) {
  if (printer.dotsPerInchAcross < 1 || printer.dotsPerInchDown < 1 || printer.widthDots < 1 ||
      printer.heightDots < 1) {
    return std::nullopt;
  }
  // The quotient is tested too, since two usable values can still overflow: 1e300 / 1e-300 is
  // infinite and falls back to 1.0.
  const double enlargement = IsUsable(scale.sheetValue) && IsUsable(scale.drawingValue) &&
                                     IsUsable(scale.drawingValue / scale.sheetValue)
                                 ? scale.drawingValue / scale.sheetValue
                                 : 1.0;
  // For example, 4800 dots at 600 per inch are 203.2 mm, and a 1 to 100 scale makes that 20320.
  const double width = printer.widthDots * kMillimetresPerInch / printer.dotsPerInchAcross * enlargement;
  const double height = printer.heightDots * kMillimetresPerInch / printer.dotsPerInchDown * enlargement;
  return Range2d{{0.0, 0.0}, {width, height}};
}

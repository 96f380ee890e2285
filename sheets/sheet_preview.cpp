// The preview's rectangles, kept apart from the painting so that their
// pixel rules can be checked on their own.
#include "sheets/sheet_preview.h"

#include <algorithm>
#include <cmath>

std::optional<RECT> FitSheetInFrame(const RECT& frame, double width, double height) {
  if (!(width > 0.0) || !(height > 0.0)) return std::nullopt;
  const LONG frameWidth = frame.right - frame.left;
  const LONG frameHeight = frame.bottom - frame.top;
  // The side that fills the frame stays whole; the other follows it, cut
  // toward zero.
  const bool widthFills = frameWidth / width <= frameHeight / height;
  const LONG wantedWidth =
      widthFills ? frameWidth : std::min(frameWidth, static_cast<LONG>(frameHeight / height * width));
  const LONG wantedHeight =
      widthFills ? std::min(frameHeight, static_cast<LONG>(frameWidth / width * height)) : frameHeight;
  RECT sheet = frame;
  sheet.left += frameWidth / 2 - wantedWidth / 2;
  sheet.right = sheet.left + wantedWidth;
  sheet.top += frameHeight / 2 - wantedHeight / 2;
  sheet.bottom = sheet.top + wantedHeight;
  return sheet;
}

RECT PreviewMarginRect(const RECT& sheet, double width, double height, const SheetMargins& margins) {
  // Multiplied before dividing, so that a margin as wide as the sheet
  // lands exactly on its far edge.
  const double across = sheet.right - sheet.left;
  const double down = sheet.bottom - sheet.top;
  return RECT{sheet.left + static_cast<LONG>(margins.left * across / width),
              sheet.top + static_cast<LONG>(margins.top * down / height),
              sheet.right - static_cast<LONG>(margins.right * across / width),
              sheet.bottom - static_cast<LONG>(margins.bottom * down / height)};
}

double ClampMargin(double value, double side, double opposite) {
  return std::clamp(value, 0.0, std::max(0.0, side - std::max(0.0, opposite)));
}

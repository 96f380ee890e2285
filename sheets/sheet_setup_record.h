// SheetSetupRecord: the working copy of a sheet's setup that the setup
// command and its three pages share while the sheet runs. Lengths are in
// database units.
#pragma once

#include "host/textkit/user_text.h"
#include "platform/com/bstr.h"

struct SheetSetupRecord {
  LONG unitIndex = 0;
  LONG precisionIndex = 0;
  double sheetWidth = 0.0;
  double sheetHeight = 0.0;
  // -1 the default printer's paper, 0 custom, n > 0 standard size entry n-1.
  LONG sizeMode = 0;
  // -1 full scale, 0 custom, n > 0 scale entry n-1.
  LONG scaleMode = 0;
  double scaleSheetValue = 0.0;
  double scaleDrawingValue = 0.0;
  double topMargin = 0.0;
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  double bottomMargin = 0.0;
  // 0 information, 1 size and scale, 2 border: the page shown first and left last.
  LONG lastActivePage = 0;
  GUserText sheetName;
  BSTR originalName = nullptr;  // owned by the command
};

// The pages of the setup sheet, in the order they are added.
inline constexpr LONG kInformationPage = 0;
inline constexpr LONG kSizeScalePage = 1;
inline constexpr LONG kBorderPage = 2;

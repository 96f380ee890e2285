// A sheet setup's scale as its two values, read from the array the setup
// answers only when it holds exactly two elements.
#pragma once

#include "host/zengine/iz_sheet_setup.h"

struct SheetScalePair {
  double sheetValue;
  double drawingValue;
};

// False, *scale untouched, when the setup fails or its array is not one
// dimension of two elements from 0.
bool ReadSheetScalePair(IZSheetSetup* setup, SheetScalePair* scale);

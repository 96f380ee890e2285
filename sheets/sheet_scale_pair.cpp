// Reading a sheet's scale array, which a setup makes anew for each caller.
#include "sheets/sheet_scale_pair.h"

// Copies the two numbers of a setup's scale array into a pair, and only after dimension, bounds
// and both elements have checked out. The pair is filled locally first, so a failed second element
// cannot leave *scale half written.
bool ReadSheetScalePair(IZSheetSetup* setup, SheetScalePair* scale) {
  SAFEARRAY* pair = nullptr;
  if (FAILED(setup->GetScale(&pair)) || pair == nullptr) return false;
  LONG lower = -1;
  LONG upper = -1;
  bool read = false;
  if (SafeArrayGetDim(pair) == 1 && SUCCEEDED(SafeArrayGetLBound(pair, 1, &lower)) &&
      SUCCEEDED(SafeArrayGetUBound(pair, 1, &upper)) && lower == 0 && upper == 1) {
    const LONG first = 0;
    const LONG second = 1;
    SheetScalePair values{0.0, 0.0};
    read = SUCCEEDED(SafeArrayGetElement(pair, &first, &values.sheetValue)) &&
           SUCCEEDED(SafeArrayGetElement(pair, &second, &values.drawingValue));
    if (read) *scale = values;
  }
  // The caller owns the array, so it is destroyed on success and failure alike.
  SafeArrayDestroy(pair);
  return read;
}

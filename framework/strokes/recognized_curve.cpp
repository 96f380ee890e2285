// Release of recognised curves.
#include "framework/strokes/recognized_curve.h"

#include "host/curves2d/curve_memory.h"

void FreeRecognizedCurve(RecognizedCurve* curve) {
  if (curve->curve == nullptr) return;
  // The poles and knots are reached through the record, so they go first; the untyped pointer
  // leaves only kind to tell.
  if (curve->kind == kStrokeBspline) FreeBspCurve2dData(static_cast<BspCurve2d*>(curve->curve));
  FreeGeom2dMemory(curve->curve);
  curve->curve = nullptr;
}

void RecognizedCurveList::Clear() {
  for (RecognizedCurve& curve : curves_) FreeRecognizedCurve(&curve);
  // Leaves nothing for a second Clear to free.
  curves_.clear();
}

// The free-form command's recognition masks and options, and its ribbon's
// rules for the kinds, from the recogniser's bits.
#include "placement/geometry/free_form_settings.h"

#include "framework/strokes/recognize_stroke.h"
#include "framework/strokes/recognized_curve.h"

namespace {

constexpr int kKindBits[kFreeFormKindCount] = {kStrokeLine, kStrokeArc, kStrokeCircle, kStrokeRectangle};
// The plain chain of lines and arcs: each piece as the stroke drew it.
constexpr int kPlainChain = 1;
// The recogniser's B-spline of every stroke point, before any smoothing.
constexpr int kPlainBspline = 4;

}  // namespace

int FreeFormWantedKinds(int mode, const FreeFormSettings& settings) {
  if (mode == kFreeFormBspline) return kStrokeBspline;
  int kinds = 0;
  for (int kind = 0; kind < kFreeFormRectangles; ++kind) {
    if (settings.recognise[kind] == 1) kinds |= kKindBits[kind];
  }
  return kinds;
}

int FreeFormRecognitionOptions(int mode, const FreeFormSettings& settings) {
  if (mode == kFreeFormBspline) return settings.smooth ? kPlainBspline | kStrokeExtendedInterpolation : kPlainBspline;
  return settings.adjust ? kStrokeTangencyOptions | kStrokeRightAngles : kPlainChain;
}

int ToggleFreeFormKind(FreeFormSettings* settings, int kind) {
  int& setting = settings->recognise[kind];
  if (kind == kFreeFormRectangles) return setting = 0;
  if (setting == 0) return setting = 1;
  for (int other = 0; other < kFreeFormKindCount; ++other) {
    if (other != kind && settings->recognise[other] == 1) return setting = 0;
  }
  return setting;
}

void NormaliseFreeFormSettings(FreeFormSettings* settings) {
  for (int& setting : settings->recognise) setting = setting != 0 ? 1 : 0;
  settings->recognise[kFreeFormRectangles] = 0;
  settings->adjust = settings->adjust != 0 ? 1 : 0;
  settings->smooth = settings->smooth != 0 ? 1 : 0;
}

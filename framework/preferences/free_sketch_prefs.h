// SkFreeSketchPrefs: the free-hand recognition switches, which each
// document keeps for itself in its preference set.
#pragma once

#include "framework/preferences/key_accessors.h"

class SkFreeSketchPrefs : public SkSectionPrefs {
 public:
  SkFreeSketchPrefs();

  SK_LONG_KEY_ACCESSORS(RecognizeLine)
  SK_LONG_KEY_ACCESSORS(RecognizeArc)
  SK_LONG_KEY_ACCESSORS(RecognizeCircle)
  SK_LONG_KEY_ACCESSORS(RecognizeRectangle)
  SK_LONG_KEY_ACCESSORS(AdjustMode)
  SK_LONG_KEY_ACCESSORS(SmoothMode)
};

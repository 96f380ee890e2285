// SkFreeSketchPrefs: the free-hand recognition switches, which each
// document keeps for itself in its preference set.
#pragma once

#include "framework/preferences/section_prefs.h"

class SkFreeSketchPrefs : public SkSectionPrefs {
 public:
  SkFreeSketchPrefs();

  HRESULT GetRecognizeLine(LONG* on);
  HRESULT SetRecognizeLine(LONG on);
  HRESULT GetRecognizeArc(LONG* on);
  HRESULT SetRecognizeArc(LONG on);
  HRESULT GetRecognizeCircle(LONG* on);
  HRESULT SetRecognizeCircle(LONG on);
  HRESULT GetRecognizeRectangle(LONG* on);
  HRESULT SetRecognizeRectangle(LONG on);
  HRESULT GetAdjustMode(LONG* mode);
  HRESULT SetAdjustMode(LONG mode);
  HRESULT GetSmoothMode(LONG* mode);
  HRESULT SetSmoothMode(LONG mode);
};

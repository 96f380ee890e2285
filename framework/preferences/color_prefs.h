// SkColorPrefs: the drawing colours, each either a stored colour or, where
// the user chose so, the matching system colour.
#pragma once

#include "framework/preferences/section_prefs.h"

class SkColorPrefs : public SkSectionPrefs {
 public:
  // which: 0 sheet, 1 highlight, 2 selected, 3 disabled, 4 handle, 5 graph paper.
  static constexpr int kColorCount = 6;

  SkColorPrefs();
  // E_INVALIDARG for another which.
  HRESULT GetColor(int which, COLORREF* color);
  // 1 when the colour is the system's; colours without that choice answer 0.
  HRESULT GetUseSysColor(int which, LONG* use);
  // Black for another which.
  static COLORREF GetDefaultColor(int which);
};

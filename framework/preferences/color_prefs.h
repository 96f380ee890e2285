// SkColorPrefs: the drawing colours, each either a stored colour or, where
// the user chose so, the matching system colour.
#pragma once

#include "framework/preferences/section_prefs.h"

// The colours by which callers ask for them (the which of SkColorPrefs).
enum ColorKind : int {
  kSheetColor = 0,
  kHighlightColor = 1,
  kSelectedColor = 2,
  kDisabledColor = 3,
  kHandleColor = 4,
  kGraphPaperColor = 5,
};

class SkColorPrefs : public SkSectionPrefs {
 public:
  static constexpr int kColorCount = 6;

  SkColorPrefs();
  // E_INVALIDARG for another which.
  HRESULT GetColor(int which, COLORREF* color);
  // 1 when the colour is the system's; colours without that choice answer 0.
  HRESULT GetUseSysColor(int which, LONG* use);
  // Black for another which.
  static COLORREF GetDefaultColor(int which);
};

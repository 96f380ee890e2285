// SkGeneralPrefs: the general options of the second store.
#pragma once

#include "framework/preferences/section_prefs.h"

class SkGeneralPrefs : public SkSectionPrefs {
 public:
  SkGeneralPrefs();
  HRESULT GetAutoDimenKeyinValues(LONG* on);
};

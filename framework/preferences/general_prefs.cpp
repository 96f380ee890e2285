// The general options by key.
#include "framework/preferences/general_prefs.h"

SkGeneralPrefs::SkGeneralPrefs() : SkSectionPrefs(kSecondStore, kGeneralSection) {}

HRESULT SkGeneralPrefs::GetAutoDimenKeyinValues(LONG* on) { return ReadKey(PrefKey::AutoDimenKeyinValues, on); }

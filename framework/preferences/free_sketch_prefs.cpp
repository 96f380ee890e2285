// The free-hand recognition switches' store.
#include "framework/preferences/free_sketch_prefs.h"

// The section name is recorded only: the document's set has no sections.
SkFreeSketchPrefs::SkFreeSketchPrefs() : SkSectionPrefs(kDocumentSet, kFreeSketchSection) {}

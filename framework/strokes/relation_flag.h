// The infer and remember flags that the stroke capture and the drag assist
// read when they are made: a store that cannot be read gives the kind's
// defaults, as a missing entry does.
#pragma once

#include "framework/preferences/relation_prefs.h"

inline LONG InferFlagOf(SkRelationPrefs& prefs, RelationKind kind) {
  LONG on = 0;
  return SUCCEEDED(prefs.GetInferFlag(kind, &on)) ? on : RelationKindOf(kind)->infer;
}

inline LONG RememberFlagOf(SkRelationPrefs& prefs, RelationKind kind) {
  LONG on = 0;
  return SUCCEEDED(prefs.GetRememberFlag(kind, &on)) ? on : RelationKindOf(kind)->remember;
}

// The relationship kinds the inference can offer, the relationship class
// each names, their default settings and the text a setting is stored as.
#pragma once

#include <string>

#include "platform/com/guid.h"
#include "platform/win32/types.h"

// 0 to 18; no other value is a kind.
using RelationKind = int;
inline constexpr RelationKind kRelationKindCount = 19;

struct RelationKindInfo {
  CLSID classId;             // kinds of one class share one stored entry
  const char* keypointName;  // kinds 1-3: the entry's key in the inference section
  LONG order;                // rank when the kinds are registered with the engine
  LONG infer;                // the kind is inferred
  LONG remember;             // an inferred relationship stays when the element is placed
};

bool IsRelationKind(RelationKind kind);
// Null for a value that is not a kind.
const RelationKindInfo* RelationKindOf(RelationKind kind);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case: the key of a class's entry.
std::string ClassIdText(const CLSID& classId);
// The entry name of a kind: its key-point name, else its class-identifier text.
std::string RelationEntryName(RelationKind kind);
// "order,infer,remember,name", the stored text of one kind's setting.
std::string RelationKindSetting(LONG order, LONG infer, LONG remember, const std::string& name);
// The setting a kind has until one is stored.
std::string DefaultRelationKindSetting(RelationKind kind);

// Which relationship classes the engine infers, and in which order: the
// user's stored entries sorted by their order, or, when none are stored, the
// kinds that are on by default.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/inference/sk_sm_helper.h"
#include "framework/preferences/relation_prefs.h"

namespace {

struct StoredEntry {
  LONG order;
  std::string name;  // the class identifier as text
};

// Each position takes the first strictly smaller order found after it, by
// exchange: entries of equal order need not keep the order they were stored in.
void SortByOrder(std::vector<StoredEntry>& entries) {
  for (std::size_t position = 0; position < entries.size(); ++position) {
    for (std::size_t later = position + 1; later < entries.size(); ++later) {
      if (entries[later].order < entries[position].order) std::swap(entries[later], entries[position]);
    }
  }
}

std::vector<StoredEntry> ReadStoredEntries(SkRelationPrefs& relations, LONG count) {
  std::vector<StoredEntry> entries;
  for (LONG index = 1; index <= count; ++index) {
    char* text = nullptr;
    if (FAILED(relations.GetEntryAt(kSmartConstrsSection, index, &text)) || text == nullptr) continue;
    StoredEntry entry{};
    SkRelationPrefs::ParseEntry(text, &entry.name, &entry.order);
    delete[] text;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void EnableStoredEntries(IZInferenceEngine& engine, std::vector<StoredEntry> entries) {
  SortByOrder(entries);
  SkSmartConstrsPrefs smartConstrs;
  for (const StoredEntry& entry : entries) {
    const std::optional<GUID> classId = ParseGuid(entry.name);
    if (!classId) return;  // the rest of the list stays unregistered
    LONG infer = 0;
    if (FAILED(smartConstrs.GetInferFlag(*classId, &infer))) infer = 0;
    if (infer != 0) engine.EnableRelationClass(*classId);
  }
}

// With nothing stored: the key-point class always, then each kind that is
// on by its default; a kind may bring the class of a companion kind with it.
struct DefaultKind {
  RelationKind kind;
  RelationKind companion;  // -1: none
};
constexpr RelationKind kKeyPointKind = 1;
// clang-format off
constexpr DefaultKind kDefaultKinds[] = {
  // kind companion
  {0,    -1},
  {4,    -1},
  {8,    10},  // horizontal brings vertical
  {11,   -1},
  {12,   -1},
  {14,   -1},
  {5,    7},   // level alignment brings plumb
};
// clang-format on

void EnableDefaultKinds(IZInferenceEngine& engine, SkRelationPrefs& relations) {
  engine.EnableRelationClass(RelationKindOf(kKeyPointKind)->classId);
  for (const DefaultKind& each : kDefaultKinds) {
    LONG infer = 0;
    if (FAILED(relations.GetInferFlag(each.kind, &infer)) || infer == 0) continue;
    engine.EnableRelationClass(RelationKindOf(each.kind)->classId);
    if (each.companion >= 0) engine.EnableRelationClass(RelationKindOf(each.companion)->classId);
  }
}

}  // namespace

void SkSMHelper::LoadRelationKinds() {
  IZInferenceEngine* inference = engine();
  if (inference == nullptr) return;
  SkRelationPrefs relations;
  LONG count = 0;
  if (FAILED(relations.GetEntryCount(kSmartConstrsSection, &count))) count = 0;
  if (count > 0) {
    EnableStoredEntries(*inference, ReadStoredEntries(relations, count));
  } else {
    EnableDefaultKinds(*inference, relations);
  }
}

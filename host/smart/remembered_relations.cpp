// Reading the remember token of a relationship kind's stored setting.
#include "host/smart/remembered_relations.h"

#include <string>

#include "host/solve/element_geometry.h"
#include "host/solve/relation_type_codes.h"
#include "host/zengine/stored_preferences.h"

namespace host {
namespace {

constexpr int kFirstStore = 0;
constexpr int kRememberToken = 2;

const char* RoleEntry(KeyPointRole role) {
  switch (role) {
    case KeyPointRole::kEnd:
      return "EndPoint";
    case KeyPointRole::kMid:
      return "MidPoint";
    case KeyPointRole::kCenter:
      return "Center";
  }
  return "EndPoint";
}

// The key of the setting that speaks for the relationship, with its section.
std::pair<const char*, std::string> SettingKey(const Relationship& relationship) {
  if (relationship.kind().typeCode != kRelationKeyPointConnection) {
    return {"SmartConstrs", GuidToString(relationship.kind().classId)};
  }
  // The key point connected to is the last operand's: the new element's comes first.
  for (auto operand = relationship.operands().rbegin(); operand != relationship.operands().rend(); ++operand) {
    const ElementBase* element = ElementOf(operand->element.Get());
    if (element == nullptr) continue;
    for (const ClassifiedKeyPoint& keyPoint : ClassifiedKeyPoints(*element)) {
      if (keyPoint.index == operand->keyPoint) return {"Kestrova", RoleEntry(keyPoint.role)};
    }
  }
  return {"Kestrova", RoleEntry(KeyPointRole::kEnd)};
}

}  // namespace

bool KeepsInferredRelationship(const Relationship& relationship) {
  const auto [section, key] = SettingKey(relationship);
  const std::string text = StoredText(kFirstStore, section, key.c_str()).value_or(std::string());
  std::size_t start = 0;
  for (int token = 0; token < kRememberToken; ++token) {
    start = text.find(',', start);
    if (start == std::string::npos) return true;
    ++start;
  }
  return text.compare(start, 1, "0") != 0;
}

}  // namespace host

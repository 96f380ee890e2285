// The table of relationship kinds.
#include "framework/preferences/relation_kind.h"

#include "host/inference/relationship_classes.h"

namespace {

// The class of a kind the host's inference offers, from the host's own table.
constexpr CLSID HostClass(host::InferenceClass inference) {
  for (const host::RelationshipClassInfo& info : host::kRelationshipClasses) {
    if (info.inference == inference) return info.classId;
  }
  return CLSID{};
}

constexpr CLSID kPointOnClass = HostClass(host::InferenceClass::kPointOnElement);
constexpr CLSID kKeypointClass = HostClass(host::InferenceClass::kKeyPoint);
constexpr CLSID kCrossingClass = HostClass(host::InferenceClass::kCrossing);
constexpr CLSID kAlignmentClass = HostClass(host::InferenceClass::kLevel);
constexpr CLSID kSecondAlignmentClass = HostClass(host::InferenceClass::kPlumb);
constexpr CLSID kHorizontalClass = HostClass(host::InferenceClass::kHorizontalLine);
constexpr CLSID kVerticalClass = HostClass(host::InferenceClass::kVerticalLine);
constexpr CLSID kPerpendicularClass = HostClass(host::InferenceClass::kPerpendicular);
constexpr CLSID kParallelClass = HostClass(host::InferenceClass::kParallel);
constexpr CLSID kTangentClass = HostClass(host::InferenceClass::kTangent);
// Kinds the host does not infer keep classes of their own.
constexpr CLSID kKind13Class = MakeGuid("{BF38EEA6-24CC-43BB-9EB8-AFC0B86E075E}");
constexpr CLSID kKind15Class = MakeGuid("{ED245D47-E4D7-4A6E-8518-BEB75D645923}");
constexpr CLSID kKind16Class = MakeGuid("{E7FED4DC-6AF7-4D28-A12D-C81F6A234310}");
constexpr CLSID kKind17Class = MakeGuid("{426C4B17-74BB-4222-B616-8A38E4A8209C}");
constexpr CLSID kKind18Class = MakeGuid("{17AB666B-4CEE-49AD-B025-5C1F83A6DE35}");

// clang-format off
constexpr RelationKindInfo kKinds[kRelationKindCount] = {
  // class                   key point    order infer remember
  {kPointOnClass,            nullptr,     1,    0,    1},  // 0 point on an element
  {kKeypointClass,           "EndPoint",  0,    1,    1},  // 1 key-point connection at an end point
  {kKeypointClass,           "MidPoint",  0,    0,    1},  // 2 ... at a mid point
  {kKeypointClass,           "Center",    0,    1,    1},  // 3 ... at a centre
  {kCrossingClass,           nullptr,     2,    1,    1},  // 4 crossing point
  {kAlignmentClass,          nullptr,     8,    1,    1},  // 5 horizontal/vertical alignment
  {kAlignmentClass,          nullptr,     8,    1,    1},  // 6 the same entry as 5
  {kSecondAlignmentClass,    nullptr,     9,    1,    1},  // 7 alignment, second class
  {kHorizontalClass,         nullptr,     3,    1,    1},  // 8 horizontal line
  {kHorizontalClass,         nullptr,     3,    1,    1},  // 9 the same entry as 8
  {kVerticalClass,           nullptr,     4,    1,    1},  // 10 vertical line
  {kPerpendicularClass,      nullptr,     5,    0,    1},  // 11 perpendicular
  {kParallelClass,           nullptr,     6,    0,    1},  // 12 parallel
  {kKind13Class,             nullptr,     0,    0,    1},  // 13
  {kTangentClass,            nullptr,     7,    1,    1},  // 14 tangent
  {kKind15Class,             nullptr,     0,    0,    1},  // 15
  {kKind16Class,             nullptr,     0,    0,    1},  // 16
  {kKind17Class,             nullptr,     0,    0,    1},  // 17
  {kKind18Class,             nullptr,     0,    0,    1},  // 18
};
// clang-format on

}  // namespace

bool IsRelationKind(RelationKind kind) { return kind >= 0 && kind < kRelationKindCount; }

const RelationKindInfo* RelationKindOf(RelationKind kind) {
  return IsRelationKind(kind) ? &kKinds[kind] : nullptr;
}

std::string ClassIdText(const CLSID& classId) { return GuidToString(classId); }

std::string RelationEntryName(RelationKind kind) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (info == nullptr) return {};
  return info->keypointName != nullptr ? info->keypointName : ClassIdText(info->classId);
}

std::string RelationKindSetting(LONG order, LONG infer, LONG remember, const std::string& name) {
  return std::to_string(order) + "," + std::to_string(infer) + "," + std::to_string(remember) + "," + name;
}

std::string DefaultRelationKindSetting(RelationKind kind) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (info == nullptr) return {};
  return RelationKindSetting(info->order, info->infer, info->remember, RelationEntryName(kind));
}

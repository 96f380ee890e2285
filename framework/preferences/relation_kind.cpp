// The table of relationship kinds.
#include "framework/preferences/relation_kind.h"

namespace {

// The host's relationship classes that the inference offers.
constexpr CLSID kPointOnClass = MakeGuid("{7E4E77B8-2ECF-4DD4-9754-3207E2176891}");
constexpr CLSID kKeypointClass = MakeGuid("{06853A2E-88DF-44E1-BB55-325C27BD0CEC}");
constexpr CLSID kKind4Class = MakeGuid("{CEF314C3-3CE8-442B-9C09-EEAF0CD03104}");
constexpr CLSID kAlignmentClass = MakeGuid("{58088BC1-C44C-47F7-B252-5694F1E8AE7E}");
constexpr CLSID kSecondAlignmentClass = MakeGuid("{7126B0F9-7F0A-4E7C-9DDC-46F13A89EAFD}");
constexpr CLSID kHorizontalClass = MakeGuid("{2BE2CF66-E9FF-4563-8F50-BB85C1788EE5}");
constexpr CLSID kVerticalClass = MakeGuid("{4B27E53B-A943-4F46-860A-2DC6D6FB1A5D}");
constexpr CLSID kPerpendicularClass = MakeGuid("{0EF09717-EB3F-4803-8496-28CD0C3B951B}");
constexpr CLSID kKind12Class = MakeGuid("{D763A406-4C7E-4D5F-91C6-E558EE12FAA4}");
constexpr CLSID kKind13Class = MakeGuid("{BF38EEA6-24CC-43BB-9EB8-AFC0B86E075E}");
constexpr CLSID kTangentClass = MakeGuid("{10993EF8-1D0B-4613-BA1E-A3978E87D258}");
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
  {kKind4Class,              nullptr,     2,    1,    1},  // 4
  {kAlignmentClass,          nullptr,     8,    1,    1},  // 5 horizontal/vertical alignment
  {kAlignmentClass,          nullptr,     8,    1,    1},  // 6 the same entry as 5
  {kSecondAlignmentClass,    nullptr,     9,    1,    1},  // 7 alignment, second class
  {kHorizontalClass,         nullptr,     3,    1,    1},  // 8 horizontal line
  {kHorizontalClass,         nullptr,     3,    1,    1},  // 9 the same entry as 8
  {kVerticalClass,           nullptr,     4,    1,    1},  // 10 vertical line
  {kPerpendicularClass,      nullptr,     5,    0,    1},  // 11 perpendicular
  {kKind12Class,             nullptr,     6,    0,    1},  // 12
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

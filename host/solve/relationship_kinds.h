// The relationship kinds of the host, one table: the class each is created
// by, its type code, what it relates and the name it is saved under. The
// inference engine's relation kinds are rows of it too, found by type code.
#pragma once

#include <string_view>

#include "host/solve/relation_type_codes.h"
#include "platform/com/guid.h"

namespace host {

enum class RelationshipKind {
  kKeyPointConnection,  // key point on key point
  kPointOnElement,      // key point on a whole element
  kCrossing,            // key point where two elements cross
  kHorizontal,          // a line
  kVertical,
  kHorizontalKeyPoints,  // two key points level
  kVerticalKeyPoints,    // two key points plumb
  kTangent,
  kParallel,
  kPerpendicular,
  kEqual,       // lines of one length, circles and arcs of one radius, ellipses of one shape
  kCollinear,   // two lines on one line
  kConcentric,  // circles, arcs and ellipses on one centre
  kSymmetric,   // axis line, then two operands mirrored in it
  kFix,
  kLength,    // value: length of a line
  kRadius,    // value: radius of a circle or arc
  kDistance,  // value: distance between two key points
  // The engine's alone, which documents do not keep.
  kAngle,         // value: angle of a line from +x
  kSweep,         // value: sweep of an arc
  kDirection,     // value: direction from the first key point to the second
  kThroughPoint,  // values x, y: the curve passes through the point
  kKeyPointAt,    // values x, y: the key point sits on the point
  kEllipseAngle,  // value: rotation of an ellipse's major axis
  kMajorRadius,   // value: an ellipse's major radius
  kMinorRadius,   // value: an ellipse's minor radius
  // A driving dimension, then the elements it measures: its own value held.
  kDimensionValue,
};

struct RelationshipKindInfo {
  RelationshipKind kind;
  const char* name;  // null: the engine's alone, with no class and never saved
  CLSID classId;
  LONG typeCode;
  int operands;  // a complete relationship (or a registration) has this many
  int values;
  bool engineHolds;  // the inference engine takes registrations of it
};

// clang-format off
inline constexpr RelationshipKindInfo kRelationshipKinds[] = {
  // kind                                   name                   class identifier                                    type code                    operands values engine
  {RelationshipKind::kKeyPointConnection,  "keyPointConnection",  MakeGuid("{06853A2E-88DF-44E1-BB55-325C27BD0CEC}"), kRelationKeyPointConnection, 2,       0,     true },
  {RelationshipKind::kPointOnElement,      "pointOnElement",      MakeGuid("{7E4E77B8-2ECF-4DD4-9754-3207E2176891}"), kRelationPointOnElement,     2,       0,     true },
  {RelationshipKind::kCrossing,            "crossing",            MakeGuid("{CEF314C3-3CE8-442B-9C09-EEAF0CD03104}"), kRelationCrossing,           3,       0,     true },
  {RelationshipKind::kHorizontal,          "horizontal",          MakeGuid("{2BE2CF66-E9FF-4563-8F50-BB85C1788EE5}"), kRelationHorizontal,         1,       0,     true },
  {RelationshipKind::kVertical,            "vertical",            MakeGuid("{4B27E53B-A943-4F46-860A-2DC6D6FB1A5D}"), kRelationVertical,           1,       0,     true },
  {RelationshipKind::kHorizontalKeyPoints, "horizontalKeyPoints", MakeGuid("{58088BC1-C44C-47F7-B252-5694F1E8AE7E}"), kRelationLevel,              2,       0,     true },
  {RelationshipKind::kVerticalKeyPoints,   "verticalKeyPoints",   MakeGuid("{7126B0F9-7F0A-4E7C-9DDC-46F13A89EAFD}"), kRelationPlumb,              2,       0,     true },
  {RelationshipKind::kTangent,             "tangent",             MakeGuid("{10993EF8-1D0B-4613-BA1E-A3978E87D258}"), kRelationTangent,            2,       0,     true },
  {RelationshipKind::kParallel,            "parallel",            MakeGuid("{D763A406-4C7E-4D5F-91C6-E558EE12FAA4}"), kRelationParallel,           2,       0,     true },
  {RelationshipKind::kPerpendicular,       "perpendicular",       MakeGuid("{0EF09717-EB3F-4803-8496-28CD0C3B951B}"), kRelationPerpendicular,      2,       0,     true },
  {RelationshipKind::kEqual,               "equal",               MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F1}"), kTypeCodeEqual,              2,       0,     false},
  {RelationshipKind::kCollinear,           "collinear",           MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F2}"), kTypeCodeCollinear,          2,       0,     false},
  {RelationshipKind::kConcentric,          "concentric",          MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F3}"), kTypeCodeConcentric,         2,       0,     false},
  {RelationshipKind::kSymmetric,           "symmetric",           MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F4}"), kTypeCodeSymmetric,          3,       0,     false},
  {RelationshipKind::kFix,                 "fix",                 MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F5}"), kRelationFix,                1,       0,     true },
  {RelationshipKind::kLength,              "length",              MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F6}"), kRelationLength,             1,       1,     true },
  {RelationshipKind::kRadius,              "radius",              MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F7}"), kRelationRadius,             1,       1,     true },
  {RelationshipKind::kDistance,            "distance",            MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F8}"), kTypeCodeDistance,           2,       1,     false},
  {RelationshipKind::kAngle,               nullptr,               {},                                                 kRelationAngle,              1,       1,     true },
  {RelationshipKind::kSweep,               nullptr,               {},                                                 kRelationSweep,              1,       1,     true },
  {RelationshipKind::kDirection,           nullptr,               {},                                                 kRelationDirection,          2,       1,     true },
  {RelationshipKind::kThroughPoint,        nullptr,               {},                                                 kRelationThroughPoint,       1,       2,     true },
  {RelationshipKind::kKeyPointAt,          nullptr,               {},                                                 kRelationKeyPointAt,         1,       2,     true },
  {RelationshipKind::kEllipseAngle,        nullptr,               {},                                                 kRelationEllipseAngle,       1,       1,     true },
  {RelationshipKind::kMajorRadius,         nullptr,               {},                                                 kRelationMajorRadius,        1,       1,     true },
  {RelationshipKind::kMinorRadius,         nullptr,               {},                                                 kRelationMinorRadius,        1,       1,     true },
  {RelationshipKind::kDimensionValue,      nullptr,               {},                                                 kTypeCodeDimensionValue,     4,       0,     false},
};
// clang-format on

// The class a type code's relationships are created by; none for a code of no class.
constexpr CLSID ClassIdOfTypeCode(LONG typeCode) {
  for (const RelationshipKindInfo& info : kRelationshipKinds) {
    if (info.typeCode == typeCode) return info.classId;
  }
  return {};
}

// Null for an identifier, name or type code of no kind a document keeps.
const RelationshipKindInfo* FindRelationshipKindByClass(REFCLSID classId);
const RelationshipKindInfo* FindRelationshipKindByName(std::string_view name);
const RelationshipKindInfo& RelationshipKindInfoOf(RelationshipKind kind);
// Null for a type code the inference engine does not hold.
const RelationshipKindInfo* FindEngineRelationKind(LONG typeCode);

}  // namespace host

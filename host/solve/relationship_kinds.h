// The relationship kinds of the host, one table: the class each is created
// by, its type code, what it relates and the name it is saved under.
#pragma once

#include <string_view>

#include "host/inference/relationship_classes.h"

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
};

// Type codes beyond the inference engine's relation kinds.
enum RelationshipTypeCode : LONG {
  kTypeCodeEqual = 41,
  kTypeCodeCollinear = 42,
  kTypeCodeConcentric = 43,
  kTypeCodeSymmetric = 44,
  kTypeCodeDistance = 45,
};

struct RelationshipKindInfo {
  RelationshipKind kind;
  const char* name;
  CLSID classId;
  LONG typeCode;
  int operands;  // a complete relationship has this many
  int values;
};

constexpr CLSID InferredClassId(InferenceClass inference) {
  return kRelationshipClasses[static_cast<int>(inference)].classId;
}

// clang-format off
inline constexpr RelationshipKindInfo kRelationshipKinds[] = {
  // kind                                   name                     class identifier                                    type code                     operands values
  {RelationshipKind::kKeyPointConnection,  "keyPointConnection",    InferredClassId(InferenceClass::kKeyPoint),          kRelationKeyPointConnection,  2,       0},
  {RelationshipKind::kPointOnElement,      "pointOnElement",        InferredClassId(InferenceClass::kPointOnElement),    kRelationPointOnElement,      2,       0},
  {RelationshipKind::kCrossing,            "crossing",              InferredClassId(InferenceClass::kCrossing),          kRelationCrossing,            3,       0},
  {RelationshipKind::kHorizontal,          "horizontal",            InferredClassId(InferenceClass::kHorizontalLine),    kRelationHorizontal,          1,       0},
  {RelationshipKind::kVertical,            "vertical",              InferredClassId(InferenceClass::kVerticalLine),      kRelationVertical,            1,       0},
  {RelationshipKind::kHorizontalKeyPoints, "horizontalKeyPoints",   InferredClassId(InferenceClass::kLevel),             kRelationLevel,               2,       0},
  {RelationshipKind::kVerticalKeyPoints,   "verticalKeyPoints",     InferredClassId(InferenceClass::kPlumb),             kRelationPlumb,               2,       0},
  {RelationshipKind::kTangent,             "tangent",               InferredClassId(InferenceClass::kTangent),           kRelationTangent,             2,       0},
  {RelationshipKind::kParallel,            "parallel",              InferredClassId(InferenceClass::kParallel),          kRelationParallel,            2,       0},
  {RelationshipKind::kPerpendicular,       "perpendicular",         InferredClassId(InferenceClass::kPerpendicular),     kRelationPerpendicular,       2,       0},
  {RelationshipKind::kEqual,               "equal",                 MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F1}"), kTypeCodeEqual,               2,       0},
  {RelationshipKind::kCollinear,           "collinear",             MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F2}"), kTypeCodeCollinear,           2,       0},
  {RelationshipKind::kConcentric,          "concentric",            MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F3}"), kTypeCodeConcentric,          2,       0},
  {RelationshipKind::kSymmetric,           "symmetric",             MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F4}"), kTypeCodeSymmetric,           3,       0},
  {RelationshipKind::kFix,                 "fix",                   MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F5}"), kRelationFix,                 1,       0},
  {RelationshipKind::kLength,              "length",                MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F6}"), kRelationLength,              1,       1},
  {RelationshipKind::kRadius,              "radius",                MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F7}"), kRelationRadius,              1,       1},
  {RelationshipKind::kDistance,            "distance",              MakeGuid("{8E3A1F40-5B6C-4D7E-8F90-A1B2C3D4E5F8}"), kTypeCodeDistance,            2,       1},
};
// clang-format on

// Null for an identifier or name of no relationship kind.
const RelationshipKindInfo* FindRelationshipKindByClass(REFCLSID classId);
const RelationshipKindInfo* FindRelationshipKindByName(std::string_view name);
const RelationshipKindInfo& RelationshipKindInfoOf(RelationshipKind kind);

}  // namespace host

// The host's relationship classes that the inference offers, each with the
// relation kind (its type code, which finds the class in the kinds table) and
// the glyph shown beside the cursor. The settings of the user name these
// classes by identifier.
#pragma once

#include <optional>

#include "host/inference/iz_inference_engine.h"
#include "host/solve/relationship_kinds.h"

namespace host {

// What the engine looks for at the cursor.
enum class InferenceClass {
  kKeyPoint,          // connection to an end, mid or centre point
  kPointOnElement,
  kCrossing,
  kLevel,             // level with a key point (horizontal alignment)
  kPlumb,             // plumb with a key point (vertical alignment)
  kHorizontalLine,
  kVerticalLine,
  kPerpendicular,
  kParallel,
  kTangent,
};
inline constexpr int kInferenceClassCount = static_cast<int>(InferenceClass::kTangent) + 1;

struct RelationshipClassInfo {
  CLSID classId;
  InferenceClass inference;
  EngineRelationKind typeCode;
  LONG glyphId;
  // Held by the whole dynamic element (a direction or a touch), not by the
  // key point that follows the cursor.
  bool wholeElement;
};

// A row of the classes below: its class is the kinds table's for the type code.
constexpr RelationshipClassInfo InferredClassRow(InferenceClass inference, EngineRelationKind typeCode, LONG glyphId,
                                                 bool wholeElement) {
  return {ClassIdOfTypeCode(typeCode), inference, typeCode, glyphId, wholeElement};
}

// clang-format off
inline constexpr RelationshipClassInfo kRelationshipClasses[] = {
  //               inference                        type code                     glyph  whole
  InferredClassRow(InferenceClass::kKeyPoint,       kRelationKeyPointConnection,  301, false),
  InferredClassRow(InferenceClass::kPointOnElement, kRelationPointOnElement,      302, false),
  InferredClassRow(InferenceClass::kCrossing,       kRelationCrossing,            303, false),
  InferredClassRow(InferenceClass::kLevel,          kRelationLevel,               304, false),
  InferredClassRow(InferenceClass::kPlumb,          kRelationPlumb,               305, false),
  InferredClassRow(InferenceClass::kHorizontalLine, kRelationHorizontal,          306, true ),
  InferredClassRow(InferenceClass::kVerticalLine,   kRelationVertical,            307, true ),
  InferredClassRow(InferenceClass::kPerpendicular,  kRelationPerpendicular,       308, true ),
  InferredClassRow(InferenceClass::kParallel,       kRelationParallel,            309, true ),
  InferredClassRow(InferenceClass::kTangent,        kRelationTangent,             310, true ),
};
// clang-format on

const RelationshipClassInfo* FindRelationshipClass(REFCLSID classId);
const RelationshipClassInfo& RelationshipClassOf(InferenceClass inference);

constexpr CLSID InferredClassId(InferenceClass inference) {
  return kRelationshipClasses[static_cast<int>(inference)].classId;
}

}  // namespace host

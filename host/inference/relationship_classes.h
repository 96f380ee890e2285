// The host's relationship classes that the inference offers, each with the
// relation kind (its type code) and the glyph shown beside the cursor. The
// settings of the user name these classes by identifier.
#pragma once

#include <optional>

#include "host/inference/iz_inference_engine.h"
#include "platform/com/guid.h"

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

// clang-format off
inline constexpr RelationshipClassInfo kRelationshipClasses[] = {
  // class identifier                                   inference                       type code                  glyph  whole
  {MakeGuid("{06853A2E-88DF-44E1-BB55-325C27BD0CEC}"), InferenceClass::kKeyPoint,       kRelationKeyPointConnection, 301, false},
  {MakeGuid("{7E4E77B8-2ECF-4DD4-9754-3207E2176891}"), InferenceClass::kPointOnElement, kRelationPointOnElement,     302, false},
  {MakeGuid("{CEF314C3-3CE8-442B-9C09-EEAF0CD03104}"), InferenceClass::kCrossing,       kRelationCrossing,           303, false},
  {MakeGuid("{58088BC1-C44C-47F7-B252-5694F1E8AE7E}"), InferenceClass::kLevel,          kRelationLevel,              304, false},
  {MakeGuid("{7126B0F9-7F0A-4E7C-9DDC-46F13A89EAFD}"), InferenceClass::kPlumb,          kRelationPlumb,              305, false},
  {MakeGuid("{2BE2CF66-E9FF-4563-8F50-BB85C1788EE5}"), InferenceClass::kHorizontalLine, kRelationHorizontal,         306, true },
  {MakeGuid("{4B27E53B-A943-4F46-860A-2DC6D6FB1A5D}"), InferenceClass::kVerticalLine,   kRelationVertical,           307, true },
  {MakeGuid("{0EF09717-EB3F-4803-8496-28CD0C3B951B}"), InferenceClass::kPerpendicular,  kRelationPerpendicular,      308, true },
  {MakeGuid("{D763A406-4C7E-4D5F-91C6-E558EE12FAA4}"), InferenceClass::kParallel,       kRelationParallel,           309, true },
  {MakeGuid("{10993EF8-1D0B-4613-BA1E-A3978E87D258}"), InferenceClass::kTangent,        kRelationTangent,            310, true },
};
// clang-format on

const RelationshipClassInfo* FindRelationshipClass(REFCLSID classId);
const RelationshipClassInfo& RelationshipClassOf(InferenceClass inference);

}  // namespace host

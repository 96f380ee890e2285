// IZInferenceEngine: what commands ask of the host while the pointer moves:
// the relationships a drafter expects at the cursor, and the relations a
// command registers on its dynamic element, held on every move. The relation
// kinds live here, in one table, because commands and relationships (whose
// type codes are these kinds) both speak them.
#pragma once

#include <span>

#include "host/inference/iz_enum_values.h"
#include "host/inference/iz_inferred_relation.h"
#include "host/inference/iz_point_callback.h"
#include "host/solve/iz_enum_operands.h"
#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

// Relation kinds. A relationship's type code is its kind, so a command can
// register an inferred relationship again by its type code. "D" is the
// operand on the dynamic element; the other operands stay where they are.
enum EngineRelationKind : LONG {
  kRelationKeyPointConnection = 2,  // D's key point on the other's key point
  kRelationPointOnElement = 3,      // a key point on the other, whole, element
  kRelationPerpendicular = 5,       // D (whole) meets the other at a right angle
  kRelationCrossing = 6,            // D's key point where two other elements cross
  kRelationParallel = 7,            // D, a line, parallel to another line
  kRelationHorizontal = 8,          // D, a line, horizontal
  kRelationVertical = 9,            // D, a line, vertical
  kRelationRadius = 10,             // value: radius of D, a circle or an arc
  kRelationLength = 11,             // value: length of D, a line
  kRelationAngle = 12,              // value: angle of D, a line, from +x (radians)
  kRelationSweep = 14,              // value: sweep of D, an arc (radians)
  kRelationTangent = 15,            // D (whole) tangent to the other
  kRelationFix = 16,                // the operand stays where it was when registered
  kRelationNone = 17,               // type code of an empty slot; never registered
  kRelationLevel = 24,              // D's key point level with another key point
  kRelationPlumb = 25,              // D's key point plumb with another key point
  kRelationDirection = 28,          // value: direction from the first key point to the second
  kRelationThroughPoint = 30,       // values x, y: D's curve passes through the point
  kRelationKeyPointAt = 34,         // values x, y: the key point sits on the point
  kRelationEllipseAngle = 38,       // value: rotation of D's major axis (radians, modulo pi)
  kRelationMajorRadius = 39,        // value: D's major radius
  kRelationMinorRadius = 40,        // value: D's minor radius
};

struct EngineRelationKindInfo {
  EngineRelationKind kind;
  int operands;  // operands a registration needs
  int values;    // values SetRelationValues must give
};

// clang-format off
inline constexpr EngineRelationKindInfo kEngineRelationKinds[] = {
  // kind                         operands values
  {kRelationKeyPointConnection,   2,       0},
  {kRelationPointOnElement,       2,       0},
  {kRelationPerpendicular,        2,       0},
  {kRelationCrossing,             3,       0},
  {kRelationParallel,             2,       0},
  {kRelationHorizontal,           1,       0},
  {kRelationVertical,             1,       0},
  {kRelationRadius,               1,       1},
  {kRelationLength,               1,       1},
  {kRelationAngle,                1,       1},
  {kRelationSweep,                1,       1},
  {kRelationTangent,              2,       0},
  {kRelationFix,                  1,       0},
  {kRelationLevel,                2,       0},
  {kRelationPlumb,                2,       0},
  {kRelationDirection,            2,       1},
  {kRelationThroughPoint,         1,       2},
  {kRelationKeyPointAt,           1,       2},
  {kRelationEllipseAngle,         1,       1},
  {kRelationMajorRadius,          1,       1},
  {kRelationMinorRadius,          1,       1},
};
// clang-format on

// Null for a kind the engine does not hold.
const EngineRelationKindInfo* FindEngineRelationKind(LONG kind);

// How the cursor locates: the zone in pixels and the key points offered.
struct InferenceLocateSettings {
  LONG toleranceZone;  // pixels, 3 to 12
  LONG reserved[3];
  LONG endPoints;      // nonzero: end points are offered
  LONG midPoints;
  LONG centers;
  LONG last;           // 0
};

struct IZInferenceEngine : IUnknown {
  static constexpr IID iid = MakeGuid("{D5E7F90B-3C4D-4E6F-8071-8293A4B5C6D3}");
  // Forgets the dynamic element, its relations and the elements woken by the cursor.
  virtual HRESULT Reset() = 0;
  // Relationship classes the inference offers; none until enabled.
  virtual HRESULT EnableRelationClass(REFCLSID relationshipClass) = 0;
  virtual HRESULT ClearRelationClasses() = 0;
  // Classes of pinpoint targets the engine may offer.
  virtual HRESULT EnableTargetClass(REFCLSID targetClass) = 0;
  // How many recently touched elements the engine keeps for alignments.
  virtual HRESULT Initialize(LONG rememberedElements) = 0;
  // A command finished the element: its key points stay offered for alignment.
  virtual HRESULT NoteFinishedElement(IUnknown* element) = 0;
  // Nonzero: key points near the cursor are remembered for alignments (the default).
  virtual HRESULT SetAlignmentMemory(LONG on) = 0;
  virtual HRESULT SetDynamicElement(IUnknown* element, IUnknown* session) = 0;
  // The key point of the dynamic element that follows the cursor; -1: the whole element.
  virtual HRESULT SetDragKeyPoint(LONG keyPoint) = 0;
  // Nonzero: while the Alt key is held, Infer infers nothing and only the
  // registered relations hold, so a user can place without snapping.
  virtual HRESULT SetAltMode(LONG on) = 0;
  virtual HRESULT SetCursorPoint(IUnknown* view, const Point2d* point) = 0;
  virtual HRESULT ClearRelations() = 0;
  // Up to two relationships at the cursor; the snapped point goes to callback.
  // The registered relations hold afterwards. Outputs may be null on return.
  virtual HRESULT Infer(IZPointCallback* callback, IUnknown* view, IUnknown* session, IZInferredRelation** first,
                        IZInferredRelation** second) = 0;
  // Moves the dynamic element so that the registered relations hold; *ok 0
  // when they cannot, and the element is left as it was.
  virtual HRESULT Evaluate(IUnknown* session, LONG* ok) = 0;
  // E_INVALIDARG for an unknown kind or the wrong number of operands.
  virtual HRESULT AddRelation(LONG kind, IZEnumOperands* operands, LONG* id) = 0;
  virtual HRESULT SetRelationValues(LONG id, IZEnumValues* values) = 0;
  // Sets *id to 0; S_FALSE when no relation had the id.
  virtual HRESULT RemoveRelation(LONG* id) = 0;
  virtual HRESULT SetLocateSettings(const InferenceLocateSettings* settings) = 0;
  // A real relationship of the class from the registered relations id1 and id2.
  virtual HRESULT CreateRelationship(LONG id1, LONG id2, IUnknown* view, REFCLSID relationshipClass,
                                     IUnknown** relationship) = 0;

 protected:
  ~IZInferenceEngine() = default;
};

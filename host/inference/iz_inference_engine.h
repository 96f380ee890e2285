// IZInferenceEngine: what commands ask of the host while the pointer moves:
// the relationships a drafter expects at the cursor, and the relations a
// command registers on its dynamic element, held on every move. The relation
// kinds are the relationships' type codes, so they come with the interface.
#pragma once

#include <span>

#include "host/inference/iz_enum_values.h"
#include "host/inference/iz_inferred_relation.h"
#include "host/inference/iz_point_callback.h"
#include "host/solve/iz_enum_operands.h"
#include "host/solve/relation_type_codes.h"
#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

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

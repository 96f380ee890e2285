// The host's inference engine: the object commands create by class
// identifier to find relationships at the cursor and to keep the relations
// they register on the element being placed or dragged.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/inference/inference_engine_class_id.h"
#include "host/inference/iz_inference_engine.h"
#include "host/inference/registered_relation.h"
#include "host/inference/relationship_classes.h"

namespace host {

class InferenceEngine final : public ComObject<IZInferenceEngine> {
 public:
  static constexpr CLSID kClassId = CLSID_InferenceEngine;
  static ComPtr<InferenceEngine> Create() { return ComPtr<InferenceEngine>::Adopt(new InferenceEngine); }

  HRESULT Reset() override;
  HRESULT EnableRelationClass(REFCLSID relationshipClass) override;
  HRESULT ClearRelationClasses() override;
  HRESULT EnableTargetClass(REFCLSID targetClass) override;
  HRESULT Initialize(LONG rememberedElements) override;
  HRESULT NoteFinishedElement(IUnknown* element) override;
  HRESULT SetAlignmentMemory(LONG on) override;
  HRESULT SetDynamicElement(IUnknown* element, IUnknown* session) override;
  HRESULT SetDragKeyPoint(LONG keyPoint) override;
  HRESULT SetAltMode(LONG on) override;
  HRESULT SetCursorPoint(IUnknown* view, const Point2d* point) override;
  HRESULT ClearRelations() override;
  HRESULT Infer(IZPointCallback* callback, IUnknown* view, IUnknown* session, IZInferredRelation** first,
                IZInferredRelation** second) override;
  HRESULT Evaluate(IUnknown* session, LONG* ok) override;
  HRESULT AddRelation(LONG kind, IZEnumOperands* operands, LONG* id) override;
  HRESULT SetRelationValues(LONG id, IZEnumValues* values) override;
  HRESULT RemoveRelation(LONG* id) override;
  HRESULT SetLocateSettings(const InferenceLocateSettings* settings) override;
  HRESULT CreateRelationship(LONG id1, LONG id2, IUnknown* view, REFCLSID relationshipClass,
                             IUnknown** relationship) override;

  const std::vector<RegisteredRelation>& relations() const { return relations_; }
  const std::vector<CLSID>& targetClasses() const { return targetClasses_; }

 private:
  InferenceEngine() = default;
  RegisteredRelation* FindRelation(LONG id);
  void Remember(IUnknown* identity);
  // The fixed end of a dynamic line whose other end is dragged.
  std::optional<Point2d> Pivot() const;

  bool enabled_[kInferenceClassCount] = {};  // by InferenceClass
  std::vector<CLSID> targetClasses_;
  InferenceLocateSettings settings_{4, {0, 0, 0}, 1, 0, 1, 0};
  std::size_t rememberedLimit_ = 5;
  bool alignmentMemory_ = true;
  bool altMode_ = false;
  std::deque<ComPtr<IUnknown>> remembered_;  // most recent first
  ComPtr<IUnknown> finished_;                // outlives Reset: the next element starts from it
  ComPtr<IUnknown> dynamic_;
  LONG dragKeyPoint_ = -1;
  ComPtr<IUnknown> cursorView_;
  Point2d cursor_{0.0, 0.0};
  std::vector<RegisteredRelation> relations_;
  LONG nextId_ = 1;
};

// Serves the engine's class to ZCoCreateInstance; answers the cookie to revoke.
DWORD ServeInferenceEngine();

}  // namespace host

// The relationship object the engine hands out for each inference: what it
// relates, the point it put the cursor on, and how it is shown.
#pragma once

#include <optional>

#include "host/comkit/com_object.h"
#include "host/inference/inference_search.h"
#include "host/inference/iz_inferred_relation.h"
#include "host/inference/registered_relation.h"

namespace host {

struct InferredRelationship {
  const RelationshipClassInfo* relationshipClass;
  HeldOperand dynamicOperand;  // empty element while nothing is being placed
  HeldOperand target;          // empty element for a direction of the line itself
  HeldOperand secondTarget;    // a crossing's second element
  Point2d point;
  std::optional<Point2d> alignedFrom;
};

class InferredRelation final : public ComObject<IZInferredRelation> {
 public:
  static ComPtr<InferredRelation> Create(InferredRelationship relationship) {
    return ComPtr<InferredRelation>::Adopt(new InferredRelation(std::move(relationship)));
  }

  // Also answers the relationship interfaces, through the relationship the
  // installed maker makes of the inference (made once, on first asking).
  HRESULT QueryInterface(REFIID riid, void** object) override;
  HRESULT GetDisplayInfo(RelationDisplayInfo* info) override;
  HRESULT FreeDisplayInfo(RelationDisplayInfo* info) override;

  // For the relationship library, which makes real relationships of these.
  const InferredRelationship& relationship() const { return relationship_; }

 private:
  explicit InferredRelation(InferredRelationship relationship) : relationship_(std::move(relationship)) {}
  InferredRelationship relationship_;
  ComPtr<IUnknown> made_;
};

}  // namespace host

// A relation a command registered on its dynamic element, as the engine
// keeps it between pointer moves.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/inference/iz_inference_engine.h"
#include "host/vecmath/points_vectors.h"

namespace host {

struct HeldOperand {
  ComPtr<IUnknown> element;  // COM identity
  LONG keyPoint;             // -1: the whole element
};

struct RegisteredRelation {
  LONG id;
  EngineRelationKind kind;
  std::vector<HeldOperand> operands;
  std::vector<double> values;
  // A fix: where its operand's key points were when it was registered.
  std::vector<Point2d> heldPoints;
};

}  // namespace host

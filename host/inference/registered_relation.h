// A relation a command registered on its dynamic element, as the engine
// keeps it between pointer moves.
#pragma once

#include <vector>

#include "host/solve/held_operand.h"
#include "host/solve/relation_type_codes.h"
#include "host/vecmath/points_vectors.h"

namespace host {

struct RegisteredRelation {
  LONG id;
  EngineRelationKind kind;
  std::vector<HeldOperand> operands;
  std::vector<double> values;
  // A fix: where its operand's key points were when it was registered.
  std::vector<Point2d> heldPoints;
};

}  // namespace host

// What each relation kind means, as numbers that are zero when it holds:
// the solver drives them to zero by varying the dynamic element only.
#pragma once

#include <vector>

#include "host/inference/registered_relation.h"

namespace host {

// Appends the relation's residuals; none for a relation that does not
// concern the dynamic element or that the engine cannot measure.
void AppendResiduals(const RegisteredRelation& relation, IUnknown* dynamic, std::vector<double>* residuals);

// The positions a fix keeps: its key point, or every key point of a whole element.
std::vector<Point2d> PositionsToHold(const HeldOperand& operand);

}  // namespace host

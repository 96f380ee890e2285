// What each relationship kind means as numbers that are zero when it holds,
// read from the elements' own geometry, so that any element kind can be
// related. The inference engine's preview and the document's solve both
// measure through this one table, so that they agree.
#pragma once

#include <span>
#include <vector>

#include "host/solve/held_operand.h"
#include "host/solve/relationship_kinds.h"
#include "host/vecmath/points_vectors.h"

namespace host {

class RelationshipResiduals {
 public:
  // Takes what the relation keeps from the geometry as it is now: where a
  // fix holds its operand (unless `held` says where), on which side circles
  // touch, where two curves are nearest. The operands and values must
  // outlive this.
  RelationshipResiduals(RelationshipKind kind, std::span<const HeldOperand> operands, std::span<const double> values,
                        std::vector<Point2d> held = {});

  std::span<const HeldOperand> operands() const { return operands_; }

  // A point the solver moves with the elements (where two curves touch or
  // cross at right angles); empty when the kind needs none.
  const std::vector<double>& extraStart() const { return extraStart_; }

  // Appends the residuals for the elements as they are now; false when the
  // relation cannot be measured on these elements.
  bool Append(std::span<const double> extra, std::vector<double>* out) const;

 private:
  RelationshipKind kind_;
  std::span<const HeldOperand> operands_;
  std::span<const double> values_;
  std::vector<Point2d> held_;  // a fix's places
  bool touchOutside_ = true;   // circles: outside rather than inside
  std::vector<double> extraStart_;
};

// The positions a fix keeps: its key point, or every key point of a whole element.
std::vector<Point2d> PositionsToHold(const HeldOperand& operand);

}  // namespace host

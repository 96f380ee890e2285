// What each relationship kind means as numbers that are zero when it holds,
// read from the elements' own geometry, so that any element kind can be
// related: the numeric solve drives them to zero.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/elements/element_base.h"
#include "host/relations/relationship.h"

namespace host {

// The centre of a circle, circular or elliptical arc, or ellipse.
std::optional<Point2d> CenterOf(const ElementBase& element);

class RelationshipResiduals {
 public:
  // Takes what the relationship keeps from the geometry as it is now: where
  // a fixed key point stays, on which side circles touch, where two curves
  // are nearest.
  explicit RelationshipResiduals(const Relationship& relationship);

  // A point the solver moves with the elements (where two curves touch or
  // cross at right angles); empty when the kind needs none.
  const std::vector<double>& extraStart() const { return extraStart_; }

  // Appends the residuals for the elements as they are now; false when the
  // relationship cannot be measured on these elements.
  bool Append(std::span<const double> extra, std::vector<double>* out) const;

 private:
  const Relationship* relationship_;
  std::vector<Point2d> held_;  // a fixed key point's place
  bool touchOutside_ = true;   // circles: outside rather than inside
  std::vector<double> extraStart_;
};

}  // namespace host

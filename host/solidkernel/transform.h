// Transforms of entities: a uniform scale, applied to a body by scaling
// every position, every vector whose length matters and every radius it
// holds, so that the saved file describes the scaled body in its own terms.
#pragma once

#include "host/solidkernel/outcome.h"

class ENTITY;

class SPAtransf {
 public:
  SPAtransf() = default;
  double scaling() const { return scale_; }

 private:
  explicit SPAtransf(double scale) : scale_(scale) {}
  friend SPAtransf scale_transf(double scale);

  double scale_ = 1.0;
};

// A uniform scale about the origin.
SPAtransf scale_transf(double scale);

// Scales the entity and everything it refers to. A geometry the kernel
// cannot scale, or a scale that is not a positive finite number, fails and
// changes nothing.
outcome api_apply_transf(ENTITY* entity, const SPAtransf& transf);

// Where the relationship solve plugs into driving dimensions: it lives above
// the dimensions and installs itself when its classes are served. Until it
// is, a driving dimension is a flag and no new value can be met.
#pragma once

namespace host {

class DimensionElement;

struct DrivingDimensionSolver {
  // Whether the solve holds the dimension: filed with all its elements.
  bool (*holds)(DimensionElement& dimension);
  // Whether the document's relationships can meet the value the dimension
  // holds, with the first measured element's first key point kept when
  // asked; the geometry moves only when they can.
  bool (*meet)(DimensionElement& dimension, bool keepFirst);
  // In a recompute: brings the elements back to the value held, once a pass.
  void (*hold)(DimensionElement& dimension);
};

// Null functions remove the solver.
void SetDrivingDimensionSolver(const DrivingDimensionSolver& solver);
// What a dimension's recompute asks of the solver: nothing without one.
void HoldDrivingDimension(DimensionElement& dimension);

}  // namespace host

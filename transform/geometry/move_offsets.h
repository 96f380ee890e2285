// The move command's displacement rules, apart from the command so that
// they can be tested alone: keyed magnitudes that hold while the pointer
// picks the side, and snapping of each unkeyed component to a step.
#pragma once

#include "host/vecmath/points_vectors.h"

struct MoveOffsets {
  double x = 0.0;  // magnitudes: the pointer's side of the first point gives the sign
  double y = 0.0;
  int xLocked = 0;
  int yLocked = 0;
};

// A locked component puts the target its magnitude from the first point,
// on the pointer's side; an unlocked one takes the pointer's distance.
void ApplyMoveLocks(Point2d from, Point2d* to, MoveOffsets* offsets);

// Each unlocked component becomes a whole number of steps, the nearest
// (halves away from the first point). A step below the distance tolerance
// snaps nothing.
void SnapMoveToStep(Point2d from, Point2d* to, double step, MoveOffsets* offsets);

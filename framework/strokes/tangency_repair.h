// The tangency repair of a segmented stroke: where a line and an arc, or two
// arcs, meet at nearly the same direction (within 30 degrees), the arc is
// rebuilt so that the pieces meet tangentially, as the user meant.
#pragma once

#include <vector>

#include "framework/strokes/stroke_piece.h"

// Two directions (radians) are near-parallel when they differ by at most 30
// degrees, either way round.
bool AreNearParallel(double a, double b);

// Repairs every near-tangent junction of the chain that has an arc on it.
void AdjustTangency(std::vector<FitPiece>* pieces);

// Right-angle snapping of the lines of a segmented stroke: each line turns to
// the nearest multiple of the step about the point where the piece before it
// ends, so that a chain of snapped lines stays joined.
#pragma once

#include <vector>

#include "framework/strokes/stroke_piece.h"

struct SnapGrid {
  double offset = 0.0;  // degrees
  double step = 90.0;   // degrees
};

// The end point that the line from anchor gets when the direction from
// `from` to `to` snaps to the grid, keeping the line's length.
Point2d SnapEndAbout(Point2d anchor, Point2d from, Point2d to, const SnapGrid& grid);

// Snaps every line piece in chain order; the arc after a snapped line starts
// where the line now ends. A closed chain closes again at its last piece.
void SnapRightAngles(const SnapGrid& grid, std::vector<FitPiece>* pieces);

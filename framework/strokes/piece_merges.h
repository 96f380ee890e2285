// The clean-up merges of a segmented stroke: consecutive lines that run on
// in one direction become one line, and consecutive arcs of nearly one circle
// become one arc.
#pragma once

#include <vector>

#include "framework/strokes/stroke_piece.h"

// Joins consecutive lines whose joint lies within 1.5 tolerance of the line
// through their outer ends; for a closed stroke also across the closing
// joint, or, when that joint is a real corner, meets both lines at the
// middle of their two ends there.
void MergeCollinearLines(double tolerance, std::vector<FitPiece>* pieces);

// One pass over consecutive arcs turning the same way: arcs whose radii and
// centres agree within 15 percent become one arc when it stays within twice
// the tolerance of their points. Merged arcs leave the array.
void MergeArcs(const ViewPoint points[], double tolerance, std::vector<FitPiece>* pieces);

// The point of the circle across from the arc's start: a through-point that
// holds for an arc that closes on itself.
Point2d PointOppositeStart(const FitPiece& arc);

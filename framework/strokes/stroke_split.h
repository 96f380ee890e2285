// The cut of a stroke into runs that each fit a line or an arc within a
// tolerance, longest run first, and the shift of arc-to-line boundaries to
// where the line really begins.
#pragma once

#include <vector>

#include "framework/strokes/stroke_piece.h"

// A stroke needing this many pieces or more is not segmented.
constexpr int kMaxStrokePieces = 1000;
constexpr int kTooManyPieces = -5;

// Pieces with their types and index ranges (no end points yet), in stroke
// order, each starting at the last point of the one before. kinds: lines
// and/or arcs. 0, or kTooManyPieces (then the pieces are left empty).
int SplitStroke(const ViewPoint points[], int n, double tolerance, int kinds, std::vector<FitPiece>* pieces);

// Where an arc runs into a line, the line is refitted backwards into the arc
// while its points stay within 0.8 tolerance, and the boundary moves there.
void ShiftArcLineBoundaries(const ViewPoint points[], int n, double tolerance, std::vector<FitPiece>* pieces);

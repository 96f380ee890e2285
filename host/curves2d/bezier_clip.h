// Bezier clipping: the part of a Bezier piece that can come near another
// piece, from the distances of its control points to the other's fat line.
// Its own file because it works on distances to a line, not on points.
#pragma once

#include "host/curves2d/bezier_span.h"

// The line through a piece's end points and the band of signed distances
// from it that holds the whole piece.
struct FatLine2d {
  Vector2d origin;
  Vector2d normal;  // unit
  double low;
  double high;
};

// False when all of the piece's control points coincide: no line to take.
bool GetFatLine2d(const BezierPiece& piece, int p, FatLine2d* line);

// The range [*from, *to] of the piece's own parameter outside which the
// piece stays farther than margin from the band; false when all of it does.
bool ClipBezierPieceToFatLine(const BezierPiece& piece, int p, const FatLine2d& line, double margin, double* from,
                              double* to);

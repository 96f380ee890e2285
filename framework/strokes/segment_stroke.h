// The segmentation of a free-hand stroke into a chain of line and arc
// pieces: the cut, then the clean-up (boundaries shifted, lines and arcs
// merged, right angles snapped, junctions made tangent). All in view pixels.
#pragma once

#include <vector>

#include "framework/strokes/right_angle_snap.h"
#include "framework/strokes/stroke_piece.h"
#include "framework/strokes/stroke_split.h"

struct SegmentOptions {
  double tolerance = 5.0;  // pixels
  int kinds = kSegmentLines | kSegmentArcs;
  bool adjustTangency = false;
  bool snapRightAngles = false;
  SnapGrid grid;
};

// 0 with the chain in *pieces (empty for fewer than 2 points), or
// kTooManyPieces. Everything the segmentation needs is local to the call.
int SegmentStroke(const ViewPoint points[], int n, const SegmentOptions& options, std::vector<FitPiece>* pieces);

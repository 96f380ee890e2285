// The rectangle the rectangle command shows for its three points and the
// values keyed so far: first corner, end of the first side (width and
// rotation), and a point that gives the height and the side it lies on.
// Kept apart from the command so the construction can be checked alone.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct RectangleInput {
  // First corner, end of the first side, height point. The construction
  // moves the last two onto the rectangle it builds.
  Point2d points[3] = {};
  int stepIndex = 0;
  int firstAccepted = 0;
  int secondAccepted = 0;
  double width = 0.0;
  double height = 0.0;
  double angle = 0.0;  // radians from +x
  int widthLocked = 0;
  int heightLocked = 0;
  int angleLocked = 0;
  int square = 0;  // Shift: a square of the first side's length, axis-aligned
  int side = 1;    // out: 1 when the height point lies left of the first side
};

// S_OK with *box rebuilt; S_FALSE with *box unchanged when the first side
// has no length or the height point lies on the first side's line (no
// rectangle, whatever its rotation); E_FAIL on a curve library error.
HRESULT ComputeRectangleGeometry(RectangleInput* input, Box2d* box);

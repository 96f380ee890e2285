// The pixel extent of a stroke: the box that the circle, rectangle and
// ellipse fallbacks are taken from.
#pragma once

#include <algorithm>

#include "framework/strokes/stroke_piece.h"

struct StrokeExtent {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// n must be at least 1.
inline StrokeExtent ExtentOf(const ViewPoint points[], int n) {
  StrokeExtent extent{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < n; ++i) {
    extent.left = std::min(extent.left, points[i].x);
    extent.right = std::max(extent.right, points[i].x);
    extent.top = std::min(extent.top, points[i].y);
    extent.bottom = std::max(extent.bottom, points[i].y);
  }
  return extent;
}

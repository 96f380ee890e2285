// The pixel extent of a stroke: the box that the circle, rectangle and
// ellipse fallbacks are taken from, and the size that the fits' tolerances
// grow with.
#pragma once

#include <algorithm>
#include <cmath>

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

// The diagonal of the stroke's extent (pixels).
inline double StrokeSize(const ViewPoint points[], int n) {
  const StrokeExtent extent = ExtentOf(points, n);
  return std::hypot(static_cast<double>(extent.right - extent.left), static_cast<double>(extent.bottom - extent.top));
}

// A hand wobbles in proportion to what it draws: a fixed pixel tolerance
// holds for strokes of a few hundred pixels, and a share of the stroke's
// size takes over for larger ones.
constexpr double kHandWobbleShare = 0.025;
inline double GrownTolerance(double pixels, double strokeSize) {
  return std::max(pixels, kHandWobbleShare * strokeSize);
}

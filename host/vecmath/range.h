// Axis-aligned ranges (extents) in 2D and 3D, as the views and the spatial
// index use them.
#pragma once

#include "host/vecmath/points_vectors.h"

struct Range2d {
  Point2d low;
  Point2d high;
};
struct Range3d {
  Point3d low;
  Point3d high;
};

Range2d CreateRange2dFromPoint(Point2d p);
void ExtendRange2dByPoint(Range2d* range, Point2d p);
void ExtendRange2d(Range2d* range, const Range2d& other);
bool IsPointInRange2d(const Range2d& range, Point2d p, double tolerance);
bool DoRanges2dOverlap(const Range2d& a, const Range2d& b, double tolerance);

Range3d CreateRange3dFromPoint(Point3d p);
void ExtendRange3d(Range3d* range, const Range3d& other);
// The 2D range at z = 0.
Range3d SetRange3dFromRange2d(const Range2d& range);

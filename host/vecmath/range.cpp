// Range construction and union.
#include "host/vecmath/range.h"

#include <algorithm>

// Builds ranges from points and grows them by taking the minimum and maximum on each axis. There
// is no empty range: start from one point and extend, since a zero-filled range would also take in
// the origin.
Range2d CreateRange2dFromPoint(Point2d p) { return {p, p}; }

void ExtendRange2dByPoint(Range2d* range, Point2d p) {
  range->low = {std::min(range->low.x, p.x), std::min(range->low.y, p.y)};
  range->high = {std::max(range->high.x, p.x), std::max(range->high.y, p.y)};
}

void ExtendRange2d(Range2d* range, const Range2d& other) {
  ExtendRange2dByPoint(range, other.low);
  ExtendRange2dByPoint(range, other.high);
}

bool IsPointInRange2d(const Range2d& range, Point2d p, double tolerance) {
  return p.x >= range.low.x - tolerance && p.x <= range.high.x + tolerance && p.y >= range.low.y - tolerance &&
         p.y <= range.high.y + tolerance;
}

// Ranges overlap unless a gap wider than the tolerance parts them on some axis. Touching counts
// even at tolerance 0: for [0, 1] and [1, 2], 1 <= 1 holds.
bool DoRanges2dOverlap(const Range2d& a, const Range2d& b, double tolerance) {
  return a.low.x <= b.high.x + tolerance && b.low.x <= a.high.x + tolerance && a.low.y <= b.high.y + tolerance &&
         b.low.y <= a.high.y + tolerance;
}

Range3d CreateRange3dFromPoint(Point3d p) { return {p, p}; }

// Compares low with low and high with high, so other must have low <= high on each axis.
void ExtendRange3d(Range3d* range, const Range3d& other) {
  range->low = {std::min(range->low.x, other.low.x), std::min(range->low.y, other.low.y),
                std::min(range->low.z, other.low.z)};
  range->high = {std::max(range->high.x, other.high.x), std::max(range->high.y, other.high.y),
                 std::max(range->high.z, other.high.z)};
}

Range3d SetRange3dFromRange2d(const Range2d& range) {
  return {SetPoint3dFromPoint2d(range.low), SetPoint3dFromPoint2d(range.high)};
}

// Guide lines and pointer following of the point command.
#include "placement/geometry/point_guide.h"

#include "host/curves2d/line2d.h"

namespace {

// Holding a point on an element keeps it on the element's extent, so the
// guide reaches far beyond any drawing: it stands for the whole line.
constexpr double kGuideReach = 1.0e6;

}  // namespace

int GuideLineOf(const PointLocks& locks, Line2d* guide) {
  if (locks.yLocked) return CreateLine2dFromPoints(guide, {-kGuideReach, locks.y}, {kGuideReach, locks.y}) == 0;
  if (locks.xLocked) return CreateLine2dFromPoints(guide, {locks.x, -kGuideReach}, {locks.x, kGuideReach}) == 0;
  return 0;
}

Point2d FollowPointer(const PointLocks& locks, Point2d point, Point2d pointer) {
  if (!locks.xLocked) point.x = pointer.x;
  if (!locks.yLocked) point.y = pointer.y;
  return point;
}

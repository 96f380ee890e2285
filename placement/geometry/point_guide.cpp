// Guide lines and pointer following of the point command.
#include "placement/geometry/point_guide.h"

#include "host/curves2d/line2d.h"

int GuideLineOf(const PointLocks& locks, Line2d* guide) {
  if (locks.yLocked) return CreateLine2dFromPoints(guide, {0.0, locks.y}, {1.0, locks.y}) == 0;
  if (locks.xLocked) return CreateLine2dFromPoints(guide, {locks.x, 0.0}, {locks.x, 1.0}) == 0;
  return 0;
}

Point2d FollowPointer(const PointLocks& locks, Point2d point, Point2d pointer) {
  if (!locks.xLocked) point.x = pointer.x;
  if (!locks.yLocked) point.y = pointer.y;
  return point;
}

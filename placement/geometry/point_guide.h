// The guide of the point command: a typed X or Y holds the point on a line
// through that coordinate, along which it follows the pointer.
#pragma once

#include "host/curves2d/curve_records.h"

struct PointLocks {
  int xLocked = 0;
  int yLocked = 0;
  double x = 0.0;
  double y = 0.0;
};

// The guide line through the locked coordinate (the Y line when both are
// locked), reaching far either way; 0 when neither is locked, else 1.
int GuideLineOf(const PointLocks& locks, Line2d* guide);
// The pointer moves only the coordinates that are not locked.
Point2d FollowPointer(const PointLocks& locks, Point2d point, Point2d pointer);

// Chaining of lines end to end and the axis test of a finished line.
#include "placement/geometry/line_chain.h"

#include <cmath>

NextStart ContinueChain(LineChain* chain, Point2d clickedStart, Point2d lineStart, Point2d lineEnd) {
  const bool backFromEnd = IsEqualPoint2d(clickedStart, lineEnd);
  NextStart next;
  next.point = backFromEnd ? lineStart : lineEnd;
  if (chain->newChain) {
    // The chain starts at the clicked end: a line (0,0) to (4,0) clicked at (4,0) records (4,0)
    // and goes on from (0,0).
    chain->start = backFromEnd ? lineEnd : lineStart;
    chain->newChain = 0;
    next.given = 1;
  } else if (IsEqualPoint2d(next.point, chain->start)) {
    // given stays 0, and the next line overwrites the old start.
    chain->newChain = 1;
  } else {
    next.given = 1;
  }
  return next;
}

LineAxis AxisOfLine(Point2d start, Point2d end, double tolerance) {
  // Tested first, so a line shorter than tolerance counts as horizontal.
  if (std::fabs(start.y - end.y) < tolerance) return kHorizontalAxis;
  if (std::fabs(start.x - end.x) < tolerance) return kVerticalAxis;
  return kNoAxis;
}

// The handle points of a box.
#include "host/elements/box_element_object.h"

namespace host {

std::array<Point2d, kBoxHandleCount> BoxHandlePoints(const Box2d& box) {
  std::array<Point2d, kBoxHandleCount> points{};
  GetOriginRectangle2d(&box, points.data());
  for (int i = 0; i < 4; ++i) points[4 + i] = InterpolatePoint2d(points[i], points[(i + 1) % 4], 0.5);
  points[kBoxCentre] = InterpolatePoint2d(points[0], points[2], 0.5);
  return points;
}

}  // namespace host

// The handle points of a box.
#include "host/elements/box_element_object.h"

#include <cmath>

#include "host/vecmath/tolerance.h"

namespace host {

std::array<Point2d, kBoxHandleCount> BoxHandlePoints(const Box2d& box) {
  std::array<Point2d, kBoxHandleCount> points{};
  GetOriginRectangle2d(&box, points.data());
  for (int i = 0; i < 4; ++i) points[4 + i] = InterpolatePoint2d(points[i], points[(i + 1) % 4], 0.5);
  points[kBoxCentre] = InterpolatePoint2d(points[0], points[2], 0.5);
  return points;
}

bool IsUsableBoxSide(double size) { return std::isfinite(size) && std::fabs(size) >= GetDistanceTolerance(); }

bool IsUsableBox(const Box2d& box) {
  return std::isfinite(box.origin.x) && std::isfinite(box.origin.y) && std::isfinite(box.xAxis.x) &&
         std::isfinite(box.xAxis.y) && std::fabs(std::hypot(box.xAxis.x, box.xAxis.y) - 1.0) <= GetZeroTolerance() &&
         IsUsableBoxSide(box.width) && IsUsableBoxSide(box.height);
}

Box2d TransformBox(const Matrix2d& matrix, const Box2d& box) {
  const Vector2d width = TransformVector2d(matrix, ConvertUnitVector2dToVector2d(box.xAxis));
  const Vector2d height = TransformVector2d(matrix, Vector2d{-box.xAxis.y, box.xAxis.x});
  const double side = CrossVector2d(width, height) < 0.0 ? -1.0 : 1.0;
  return Box2d{TransformPoint2d(matrix, box.origin), CreateUnitVector2d(width), box.width * GetLengthVector2d(width),
               box.height * GetLengthVector2d(height) * side};
}

}  // namespace host

// The handle points of a box.
#include "host/elements/box_element_object.h"

#include <cmath>

#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {

std::array<Point2d, kBoxHandleCount> BoxHandlePoints(const Box2d& box) {
  std::array<Point2d, kBoxHandleCount> points{};
  GetOriginRectangle2d(&box, points.data());
  // The remainder joins corner 3 back to corner 0 for handle 7. An upright box of 4 by 2 at (0, 0)
  // has its middles at (2, 0), (4, 1), (2, 2) and (0, 1).
  for (int i = 0; i < 4; ++i) points[4 + i] = InterpolatePoint2d(points[i], points[(i + 1) % 4], 0.5);
  points[kBoxCentre] = InterpolatePoint2d(points[0], points[2], 0.5);
  return points;
}

Box2d MoveBoxCorner(const Box2d& box, int corner, Point2d to) {
  // Where the corner sits along the width (a) and the height (b), 0 or 1.
  constexpr int kCornerAlong[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int a = kCornerAlong[corner][0];
  const int b = kCornerAlong[corner][1];
  const UnitVector2d x = box.xAxis;
  const UnitVector2d y{-box.xAxis.y, box.xAxis.x};
  const Point2d fixed = BoxHandlePoints(box)[static_cast<std::size_t>(OppositeBoxHandle(corner))];
  const Vector2d reach = to - fixed;
  Box2d moved = box;
  // The factor is 1 for a corner at the far end of the side and -1 at the origin's end. Moving
  // corner 0 of a 4 by 2 box at (0, 0) to (1, 1) gives a reach of (-3, -1) from (4, 2), so width
  // 3, height 1 and origin (1, 1).
  moved.width = (2 * a - 1) * DotVector2d(reach, ConvertUnitVector2dToVector2d(x));
  moved.height = (2 * b - 1) * DotVector2d(reach, ConvertUnitVector2dToVector2d(y));
  moved.origin = fixed - ((1 - a) * moved.width) * x - ((1 - b) * moved.height) * y;
  return moved;
}

// Sides carry a sign, negative when a corner is dragged past its opposite or the box is mirrored,
// so only the size is measured.
bool IsUsableBoxSide(double size) { return std::isfinite(size) && std::fabs(size) >= GetDistanceTolerance(); }

bool IsUsableBox(const Box2d& box) {
  return std::isfinite(box.origin.x) && std::isfinite(box.origin.y) && std::isfinite(box.xAxis.x) &&
         std::isfinite(box.xAxis.y) && std::fabs(std::hypot(box.xAxis.x, box.xAxis.y) - 1.0) <= GetZeroTolerance() &&
         IsUsableBoxSide(box.width) && IsUsableBoxSide(box.height);
}

void SaveBoxGeometry(const Box2d& box, GeometryFields& geometry) {
  geometry.SetPoint("origin", box.origin);
  geometry.SetValue("angle") = DirectionToJson(box.xAxis, AngleRange::kBox);
  geometry.SetValue("width") = box.width;
  geometry.SetValue("height") = box.height;
}

bool LoadBoxGeometry(const GeometryFields& geometry, const char* kind, Box2d* box, std::string* error) {
  // Fields are read into a local box, so the caller's box is unchanged unless everything passes.
  Box2d loaded{{0.0, 0.0}, {1.0, 0.0}, 0.0, 0.0};
  if (!PointFromJson(geometry, "origin", &loaded.origin, error) ||
      !DirectionFromJson(geometry, "angle", AngleRange::kBox, &loaded.xAxis, error) ||
      !NumberFromJson(geometry, "width", &loaded.width, error) ||
      !NumberFromJson(geometry, "height", &loaded.height, error)) {
    return false;
  }
  if (!IsUsableBoxSide(loaded.width) || !IsUsableBoxSide(loaded.height)) {
    *error = std::string(kind) + "'s 'width' and 'height' must not be shorter than the distance tolerance";
    return false;
  }
  *box = loaded;
  return true;
}

Box2d TransformBox(const Matrix2d& matrix, const Box2d& box) {
  const Vector2d width = TransformVector2d(matrix, ConvertUnitVector2dToVector2d(box.xAxis));
  const Vector2d height = TransformVector2d(matrix, Vector2d{-box.xAxis.y, box.xAxis.x});
  // Mirroring x to -x gives a cross product of -1, so a height of 2 becomes -2. The y axis is
  // derived from the new x axis and now points down, and the negative height brings the box back
  // up.
  const double side = CrossVector2d(width, height) < 0.0 ? -1.0 : 1.0;
  return Box2d{TransformPoint2d(matrix, box.origin), CreateUnitVector2d(width), box.width * GetLengthVector2d(width),
               box.height * GetLengthVector2d(height) * side};
}

}  // namespace host

// Box records.
#include "host/curves2d/box2d.h"

#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/vecmath/tolerance.h"

namespace {

// Builds and edits rectangles held as an origin corner, a unit x axis and a signed width and
// height. Construction from corners measures the diagonal along the box's axes and then goes
// through CreateRectangle2d, which refuses sides below the distance tolerance. The width and
// height setters apply the same test, while the getters and the angle setter take the box as it
// is.
bool UsableSide(double length) { return std::fabs(length) >= GetDistanceTolerance(); }

}  // namespace

int CreateBox2dFromCorners(Box2d* box, Point2d corner, Point2d opposite) {
  return CreateRectangle2dFromCorners(box, corner, opposite, 0.0);
}

int CreateRectangle2d(Box2d* box, Point2d origin, double width, double height, double angle) {
  if (!box) return kCurveInvalidArgument;
  // Tested before the write, so a refused side leaves *box as it was.
  if (!UsableSide(width) || !UsableSide(height)) return kCurveDegenerate;
  *box = {origin, CreateUnitVector2dFromAngle(angle), width, height};
  return kCurveOk;
}

int CreateRectangle2dFromCorners(Box2d* box, Point2d first, Point2d opposite, double angle) {
  const UnitVector2d x = CreateUnitVector2dFromAngle(angle);
  const Vector2d diagonal = opposite - first;
  const double width = DotVector2d(diagonal, {x.x, x.y});
  // Signed like the width: from (4, 1) to (1, 3) at angle 0 the width is -3 and the height 2, so
  // the origin stays at the first corner.
  const double height = CrossVector2d({x.x, x.y}, diagonal);
  return CreateRectangle2d(box, first, width, height, angle);
}

bool IsValidRectangle2d(const Box2d* box) {
  return box && UsableSide(box->width) && UsableSide(box->height) &&
         std::fabs(std::hypot(box->xAxis.x, box->xAxis.y) - 1.0) < GetDistanceTolerance();
}

double GetAngleRectangle2d(const Box2d* box) {
  double angle = std::atan2(box->xAxis.y, box->xAxis.x);
  // atan2 gives negative angles below the x axis: the axis (0, -1) comes out as -pi/2 and is
  // returned as 3 pi/2.
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  return angle;
}

void SetAngleRectangle2d(Box2d* box, double angle) { box->xAxis = CreateUnitVector2dFromAngle(angle); }
double GetWidthRectangle2d(const Box2d* box) { return box->width; }
double GetHeightRectangle2d(const Box2d* box) { return box->height; }

int SetWidthRectangle2d(Box2d* box, double width) {
  if (!UsableSide(width)) return kCurveDegenerate;
  box->width = width;
  return kCurveOk;
}

int SetHeightRectangle2d(Box2d* box, double height) {
  if (!UsableSide(height)) return kCurveDegenerate;
  box->height = height;
  return kCurveOk;
}

void GetOriginRectangle2d(const Box2d* box, Point2d corners[4]) {
  const Vector2d along = box->width * box->xAxis;
  // The axis turned a quarter left. The corners run counterclockwise when width and height have
  // the same sign, clockwise otherwise.
  const Vector2d across = box->height * UnitVector2d{-box->xAxis.y, box->xAxis.x};
  corners[0] = box->origin;
  corners[1] = box->origin + along;
  corners[2] = box->origin + (along + across);
  corners[3] = box->origin + across;
}

// Rectangle by three points with locked width, height and angle. The
// degenerate case is judged in the first side's own frame, so a rotated
// rectangle is refused for the same reason as an unrotated one.
#include "placement/geometry/rectangle_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_errors.h"
#include "host/vecmath/points_vectors.h"
#include "host/vecmath/tolerance.h"

namespace {

// Shift locks all three values from the first side, kept on the side of
// the first corner the pointer went to.
void MakeSquare(RectangleInput* in) {
  Point2d& sidePoint = in->points[1];
  const Point2d corner = in->points[0];
  sidePoint.y = corner.y;
  in->width = GetDistancePoint2d(corner, sidePoint);
  in->height = in->width;
  in->angle = sidePoint.x < corner.x ? std::numbers::pi : 0.0;
  in->widthLocked = in->heightLocked = in->angleLocked = 1;
}

double ComputeWidth(RectangleInput* in) {
  const Point2d corner = in->points[0];
  Point2d& sidePoint = in->points[1];
  double width = in->width;
  if (!in->widthLocked) {
    if (in->heightLocked && in->angleLocked) {
      const UnitVector2d along = CreateUnitVector2dFromAngle(in->angle);
      const double reach = DotVector2d(sidePoint - corner, ConvertUnitVector2dToVector2d(along));
      sidePoint = corner + reach * along;
      width = reach < 0.0 ? 0.0 : reach;
    } else {
      width = GetDistancePoint2d(corner, sidePoint);
    }
  }
  return std::max(width, GetDistanceTolerance());
}

void PlaceFirstSide(RectangleInput* in, double width) {
  const Point2d corner = in->points[0];
  const bool sideFromAngle =
      in->angleLocked && ((in->firstAccepted && in->widthLocked && !in->heightLocked) ||
                          (in->secondAccepted && !in->widthLocked && !in->heightLocked));
  if (sideFromAngle) {
    in->points[1] = corner + width * CreateUnitVector2dFromAngle(in->angle);
  } else if (in->widthLocked && in->stepIndex == 0) {
    in->points[1] = {corner.x + width, corner.y};
  }
}

// The height from the height point's distance to the first side; *flat
// set when that point lies on the side's line.
double ComputeHeight(RectangleInput* in, bool* flat) {
  if (in->heightLocked) return in->height;
  const Vector2d side = in->points[1] - in->points[0];
  const Vector2d across = ConvertUnitVector2dToVector2d(CreateUnitVector2d(PerpendicularVector2d(side)));
  const double offset = DotVector2d(in->points[2] - in->points[1], across);
  in->points[2] = in->points[1] + offset * across;
  in->side = offset > 0.0 ? 1 : 0;
  *flat = std::fabs(offset / GetLengthVector2d(side)) < GetZeroTolerance();
  const double tolerance = GetDistanceTolerance();
  if (std::fabs(offset) < tolerance) return in->side ? tolerance : -tolerance;
  return offset;
}

double ComputeAngle(const RectangleInput& in) {
  if (in.angleLocked) return in.angle;
  if (in.widthLocked && in.heightLocked && in.stepIndex == 0) return 0.0;
  return GetAngleBetweenVectors2d({1.0, 0.0}, in.points[1] - in.points[0]);
}

}  // namespace

HRESULT ComputeRectangleGeometry(RectangleInput* in, Box2d* box) {
  if (in->square && !in->widthLocked && !in->heightLocked && !in->angleLocked) MakeSquare(in);
  const double width = ComputeWidth(in);
  PlaceFirstSide(in, width);
  const Vector2d side = in->points[1] - in->points[0];
  if (GetLengthVector2d(side) == 0.0 || IsEqualPoint2d(in->points[0], in->points[1])) return S_FALSE;
  bool flat = false;
  const double height = ComputeHeight(in, &flat);
  const double angle = ComputeAngle(*in);
  if (flat) return S_FALSE;
  return CreateRectangle2d(box, in->points[0], width, height, angle) == kCurveOk ? S_OK : E_FAIL;
}

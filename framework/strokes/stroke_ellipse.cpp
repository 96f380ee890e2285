// The dedicated ellipse fitter: the axes from the points farthest from and
// nearest to the centre of the stroke's extent, checked against the stroke;
// the extent's own ellipse when they do not fit.
#include "framework/strokes/stroke_shape.h"

#include <algorithm>
#include <vector>

#include "framework/strokes/stroke_extent.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"

namespace {

// How far, on average, the stroke may stray from the ellipse of its axes.
constexpr double kEllipseMeanDeviation = 40.0;

double DistanceAt(const std::vector<ViewPoint>& points, int i, Point2d to) {
  return GetDistancePoint2d(ToPoint2d(points[i]), to);
}

// The index from `from` to `to` by step (+1 or -1) whose point is farthest
// from (farthest) or nearest to centre; the first found among equals, -1 when
// the stretch is empty.
int Extreme(const std::vector<ViewPoint>& points, int from, int to, int step, Point2d centre, bool farthest) {
  int best = -1;
  double bestDistance = 0.0;
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
    const double distance = DistanceAt(points, i, centre);
    if (best < 0 || (farthest ? distance > bestDistance : distance < bestDistance)) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

double MeanDistanceToEllipse(const ViewPoint points[], int n, const Ellipse2d& ellipse, const ViewMapping& mapping) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const Point2d world = mapping.ToWorld(points[i]);
    double angle = 0.0;
    if (ProjectPointOnEllipse2d(&ellipse, world, &angle) != 0) return -1.0;
    Point2d foot{};
    EvaluateEllipse2dAtAngle(&ellipse, angle, &foot);
    sum += GetDistancePoint2d(world, foot);
  }
  return sum / n;
}

}  // namespace

std::optional<StrokeShape> FitEllipse(const ViewPoint points[], int n, const ViewMapping& mapping) {
  if (n < 1) return std::nullopt;
  const StrokeExtent extent = ExtentOf(points, n);
  const Point2d centre{static_cast<double>((extent.left + extent.right) / 2),
                       static_cast<double>((extent.top + extent.bottom) / 2)};
  const Point2d worldCentre = mapping.ToWorld(centre);

  // Turn the stroke so that it starts at its point farthest from the centre.
  std::vector<ViewPoint> turned(points, points + n);
  std::rotate(turned.begin(), turned.begin() + Extreme(turned, 0, n - 1, 1, centre, true), turned.end());
  const Point2d far = ToPoint2d(turned[0]);
  const int near = Extreme(turned, 0, n - 1, 1, centre, false);
  // Across the centre from the farthest point, in the longer stretch.
  const int farAcross =
      (n - near <= near) ? Extreme(turned, 2, near - 1, 1, far, true) : Extreme(turned, n - 1, near + 1, -1, far, true);
  int nearAcross = -1;
  if (farAcross >= 0) {
    nearAcross = (farAcross < near || near < 1) ? Extreme(turned, 1, farAcross - 1, 1, centre, false)
                                                : Extreme(turned, n - 1, farAcross + 1, -1, centre, false);
  }
  const Point2d farOther = farAcross >= 0 ? ToPoint2d(turned[farAcross]) : far;
  const Point2d nearOther = nearAcross >= 0 ? ToPoint2d(turned[nearAcross]) : far;
  const double major = (GetDistancePoint2d(far, centre) + GetDistancePoint2d(farOther, centre)) / 2.0;
  const double minor = (DistanceAt(turned, near, centre) + GetDistancePoint2d(nearOther, centre)) / 2.0;
  if (major > 0.0) {
    const Vector2d towardsFar = worldCentre - mapping.ToWorld(far);
    const Vector2d axis = mapping.LengthToWorld(major) * CreateUnitVector2d(towardsFar);
    Ellipse2d candidate{};
    if (CreateEllipse2dFromAxis(&candidate, worldCentre, axis, minor / major, 1) == 0) {
      const double deviation = MeanDistanceToEllipse(points, n, candidate, mapping);
      if (deviation >= 0.0 && deviation <= mapping.LengthToWorld(kEllipseMeanDeviation)) {
        return StrokeShape{.kind = kStrokeEllipse, .first = centre, .value = minor / major, .axis = axis};
      }
    }
  }
  // The ellipse of the extent, its major axis along the longer side.
  const bool wide = extent.bottom - extent.top < extent.right - extent.left;
  const Point2d rightMiddle{static_cast<double>(extent.right), centre.y};
  const Point2d bottomMiddle{centre.x, static_cast<double>(extent.bottom)};
  const Point2d majorEnd = wide ? rightMiddle : bottomMiddle;
  const Point2d minorEnd = wide ? bottomMiddle : rightMiddle;
  const double majorLength = GetDistancePoint2d(centre, majorEnd);
  if (majorLength == 0.0) return std::nullopt;
  return StrokeShape{.kind = kStrokeEllipse,
                     .first = centre,
                     .value = GetDistancePoint2d(centre, minorEnd) / majorLength,
                     .axis = worldCentre - mapping.ToWorld(majorEnd)};
}

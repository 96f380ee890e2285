// The dedicated B-spline fitter: a curve through the stroke, smoothed by
// approximating it within the stroke's mean point spacing, so that the pen's
// tremor is not kept as wiggles.
#include "framework/strokes/stroke_shape.h"

#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"

namespace {
constexpr int kBsplineOrder = 4;
// Points nearer than this (pixels) to the point kept before them carry only
// the pen's jitter: a slow hand sampled densely gives the same curve as a
// quick one, and the fit's cost no longer grows with the sampling.
constexpr double kLeastPointSpacing = 3.0;

std::vector<Point2d> SpacedWorldPoints(const ViewPoint points[], int n, const ViewMapping& mapping) {
  std::vector<Point2d> kept{mapping.ToWorld(points[0])};
  Point2d last = ToPoint2d(points[0]);
  for (int i = 1; i < n; ++i) {
    const Point2d point = ToPoint2d(points[i]);
    if (i + 1 < n && GetDistancePoint2d(point, last) < kLeastPointSpacing) continue;
    kept.push_back(mapping.ToWorld(point));
    last = point;
  }
  return kept;
}

// Frees the curve's data when it goes out of scope.
struct OwnedBspline {
  BspCurve2d curve{};
  OwnedBspline() = default;
  OwnedBspline(const OwnedBspline&) = delete;
  OwnedBspline& operator=(const OwnedBspline&) = delete;
  ~OwnedBspline() { FreeBspCurve2dData(&curve); }
};
}  // namespace

std::optional<BspCurve2d> FitBspline(const ViewPoint points[], int n, bool extended, const ViewMapping& mapping) {
  if (n < 3) return std::nullopt;
  const std::vector<Point2d> world = SpacedWorldPoints(points, n, mapping);
  const int count = static_cast<int>(world.size());
  if (count < 3) return std::nullopt;
  double length = 0.0;
  {
    OwnedBspline probe;
    if (CreateBspCurve2dFromPoints(&probe.curve, world.data(), count, kBsplineOrder) != 0 ||
        GetLengthBspCurve2d(&probe.curve, &length) != 0) {
      return std::nullopt;
    }
  }
  const double spacing = length / count;
  if (spacing <= 0.0) return std::nullopt;
  OwnedBspline through;
  const int built = extended ? CreateBspCurve2dFromPointsEx(&through.curve, world.data(), count, kBsplineOrder, spacing)
                             : CreateBspCurve2dFromPoints(&through.curve, world.data(), count, kBsplineOrder);
  if (built != 0) return std::nullopt;
  BspCurve2d smooth{};
  if (ApproximateBspCurve2d(&through.curve, spacing, &smooth) != 0) return std::nullopt;
  return smooth;
}

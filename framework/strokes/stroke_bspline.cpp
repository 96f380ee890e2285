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
  std::vector<Point2d> world(n);
  for (int i = 0; i < n; ++i) world[i] = mapping.ToWorld(points[i]);
  double length = 0.0;
  {
    OwnedBspline probe;
    if (CreateBspCurve2dFromPoints(&probe.curve, world.data(), n, kBsplineOrder) != 0 ||
        GetLengthBspCurve2d(&probe.curve, &length) != 0) {
      return std::nullopt;
    }
  }
  const double spacing = length / n;
  if (spacing <= 0.0) return std::nullopt;
  OwnedBspline through;
  const int built = extended ? CreateBspCurve2dFromPointsEx(&through.curve, world.data(), n, kBsplineOrder, spacing)
                             : CreateBspCurve2dFromPoints(&through.curve, world.data(), n, kBsplineOrder);
  if (built != 0) return std::nullopt;
  BspCurve2d smooth{};
  if (ApproximateBspCurve2d(&through.curve, spacing, &smooth) != 0) return std::nullopt;
  return smooth;
}

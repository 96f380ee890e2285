// The dedicated B-spline fitter: a curve through the stroke, smoothed by
// approximating it within the stroke's mean point spacing, so that the pen's
// tremor is not kept as wiggles.
#include "framework/strokes/stroke_shape.h"

#include <utility>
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
  // Every point counts: passing over crowded ones changed the curve by more
  // than the fit's own tolerance.
  std::vector<Point2d> world;
  world.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) world.push_back(mapping.ToWorld(points[i]));
  OwnedBspline through;
  double length = 0.0;
  if (CreateBspCurve2dFromPoints(&through.curve, world.data(), n, kBsplineOrder) != 0 ||
      GetLengthBspCurve2d(&through.curve, &length) != 0) {
    return std::nullopt;
  }
  const double spacing = length / n;
  if (spacing <= 0.0) return std::nullopt;
  // Without the extended interpolation the curve to approximate is the one
  // just measured.
  if (extended) {
    OwnedBspline passing;
    if (CreateBspCurve2dFromPointsEx(&passing.curve, world.data(), n, kBsplineOrder, spacing) != 0) {
      return std::nullopt;
    }
    std::swap(through.curve, passing.curve);
  }
  BspCurve2d smooth{};
  if (ApproximateBspCurve2d(&through.curve, spacing, &smooth) != 0) return std::nullopt;
  return smooth;
}

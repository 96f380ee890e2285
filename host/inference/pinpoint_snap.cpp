// The pinpoint target and axes read from the precision options, and the
// cursor put on the nearest of them within the zone.
#include "host/inference/pinpoint_snap.h"

#include <cmath>

#include "host/zengine/stored_preferences.h"

namespace host {
namespace {

// "Precision" lives in the third store; 7: running, both axes locked.
constexpr int kPrecisionStore = 2;
constexpr const char* kPrecision = "Precision";
constexpr double kRunningWithBothAxes = 7;

}  // namespace

std::optional<PinpointAxes> RunningPinpoint() {
  if (StoredNumber(kPrecisionStore, kPrecision, "PinRunFlags").value_or(0) != kRunningWithBothAxes) return {};
  PinpointAxes axes{{StoredNumber(kPrecisionStore, kPrecision, "TargetX").value_or(0.0),
                     StoredNumber(kPrecisionStore, kPrecision, "TargetY").value_or(0.0)},
                    StoredNumber(kPrecisionStore, kPrecision, "Rotation").value_or(0.0)};
  // A value that is no number reads as its default.
  if (!std::isfinite(axes.target.x)) axes.target.x = 0.0;
  if (!std::isfinite(axes.target.y)) axes.target.y = 0.0;
  if (!std::isfinite(axes.rotation)) axes.rotation = 0.0;
  return axes;
}

std::optional<Point2d> SnapToPinpoint(const PinpointAxes& axes, Point2d cursor, double radius) {
  const double dx = cursor.x - axes.target.x;
  const double dy = cursor.y - axes.target.y;
  if (std::hypot(dx, dy) <= radius) return axes.target;
  const double c = std::cos(axes.rotation);
  const double s = std::sin(axes.rotation);
  // Along the first axis and along the second; the distance to one is the other's coordinate.
  const double along = dx * c + dy * s;
  const double across = -dx * s + dy * c;
  if (std::fabs(across) <= radius && std::fabs(across) <= std::fabs(along)) {
    return Point2d{axes.target.x + along * c, axes.target.y + along * s};
  }
  if (std::fabs(along) <= radius) return Point2d{axes.target.x - across * s, axes.target.y + across * c};
  return {};
}

}  // namespace host

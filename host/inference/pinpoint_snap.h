// The pinpoint aid as the engine offers it: while the aid runs with both
// axes, a cursor within the tolerance zone of its target is put on the
// target, else one within the zone of an axis through the target (the first
// at the aid's rotation, the second square to it) on that axis.
#pragma once

#include <optional>

#include "host/vecmath/points_vectors.h"

namespace host {

struct PinpointAxes {
  Point2d target;
  double rotation;  // radians
};

// The aid's target and rotation while it runs with both axes, from the
// application's precision options; nullopt while it does not.
std::optional<PinpointAxes> RunningPinpoint();
// Where the cursor goes, or nullopt when it is near neither the target nor an axis.
std::optional<Point2d> SnapToPinpoint(const PinpointAxes& axes, Point2d cursor, double radius);

}  // namespace host

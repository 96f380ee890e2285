// The rules for typed lengths and sweeps, shared by every placement ribbon.
#include "placement/geometry/keyed_value.h"

#include <cmath>
#include <numbers>

namespace {

// A sweep this close to a full turn was typed as one.
constexpr double kFullTurnMargin = 1e-11;

}  // namespace

int TakeKeyedLength(double value, double* length) {
  if (value == 0.0) return 0;
  *length = std::fabs(value);
  return 1;
}

int TakeKeyedSweep(double value, double* sweep) {
  if (std::fabs(value) > 2.0 * std::numbers::pi - kFullTurnMargin) return 0;
  return TakeKeyedLength(value, sweep);
}

int TakeKeyedAngle(double value, double* angle) {
  *angle = value;
  return 1;
}

// The move command's keyed and stepped displacements.
#include "transform/geometry/move_offsets.h"

#include <cmath>

#include "host/vecmath/tolerance.h"

namespace {

void LockComponent(double from, double* to, double* magnitude, int locked) {
  if (locked) {
    *to = *to >= from ? from + *magnitude : from - *magnitude;
  } else {
    *magnitude = std::abs(*to - from);
  }
}

// In doubles throughout: a far pointer over a tiny step must not overflow.
void SnapComponent(double from, double* to, double step, double* magnitude) {
  const double d = *to - from;
  // Beyond 2^52 steps every double is a whole number of them already.
  constexpr double kWholeSteps = 4503599627370496.0;
  if (!(std::abs(d) / step < kWholeSteps)) {
    *magnitude = std::abs(d);
    return;
  }
  const double steps = std::floor(std::abs(d) / step + 0.5);
  const double offset = step * steps * (d >= 0.0 ? 1.0 : -1.0);
  *to = from + offset;
  *magnitude = std::abs(offset);
}

}  // namespace

void ApplyMoveLocks(Point2d from, Point2d* to, MoveOffsets* offsets) {
  LockComponent(from.x, &to->x, &offsets->x, offsets->xLocked);
  LockComponent(from.y, &to->y, &offsets->y, offsets->yLocked);
}

void SnapMoveToStep(Point2d from, Point2d* to, double step, MoveOffsets* offsets) {
  step = std::abs(step);
  if (!(step >= GetDistanceTolerance()) || !std::isfinite(step)) return;
  if (!offsets->xLocked) SnapComponent(from.x, &to->x, step, &offsets->x);
  if (!offsets->yLocked) SnapComponent(from.y, &to->y, step, &offsets->y);
}

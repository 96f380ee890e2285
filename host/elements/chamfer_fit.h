// Fitting a chamfer between two line legs: the corner where their lines
// cross, the setbacks and angle worked out from the values given, and where
// each leg then ends.
#pragma once

#include "host/elements/fillet_legs.h"

namespace host {

// A the angle between the chamfer and the first leg (radians), B and C the
// setbacks from the corner along the first and the second leg.
struct ChamferValues {
  double angle;
  double first;
  double second;
};

// Which values a fit takes as given; the others come from the held ones.
enum class ChamferGiven { kFirstSecond, kAngleFirst, kAngleSecond, kAngle, kFirst, kSecond };

struct ChamferFit {
  Point2d corner{};
  Point2d ends[2]{};  // on the first leg, on the second
  ChamferValues values{};
  LegTrim trims[2];
};

// The chamfer in the corner quadrant of pick, from the given values and,
// for the rest, the held ones (A alone keeps B; B or C alone keeps A).
// S_FALSE when the legs admit no such chamfer: legs that are not both lines,
// parallel legs, a value out of range, or a setback beyond a leg's far end.
HRESULT FitChamfer(IUnknown* first, IUnknown* second, Point2d pick, ChamferGiven given, ChamferValues values,
                   ChamferFit* fit);

}  // namespace host

// Fitting a chamfer between two legs (lines, arcs, circles, ellipses or
// B-splines): the corner where they cross, the chamfer's ends worked out
// from the values given, and where each leg then ends.
#pragma once

#include "host/elements/fillet_legs.h"

namespace host {

// A the angle between the chamfer and the first leg (radians, against the
// leg's direction towards the corner), B and C the straight distances from
// the corner to the chamfer's ends on the first and the second leg.
struct ChamferValues {
  double angle;
  double first;
  double second;
};

// Which values a fit takes as given; the others come from the held ones.
enum class ChamferGiven { kFirstSecond, kAngleFirst, kAngleSecond, kAngle, kFirst, kSecond };

// Where a fit looks: the legs' crossing nearest `corner`, and on each leg
// the way from there towards `side[i]`.
struct ChamferHints {
  Point2d corner;
  Point2d side[2];
};

inline ChamferHints HintsFromPick(Point2d pick) { return {pick, {pick, pick}}; }

struct ChamferFit {
  Point2d corner{};
  Point2d ends[2]{};  // on the first leg, on the second
  ChamferValues values{};
  LegTrim trims[2];
};

// The chamfer from the given values and, for the rest, the held ones (A
// alone keeps B; B or C alone keeps A). S_FALSE when the legs admit no such
// chamfer: a leg of another kind, legs that do not cross or only touch, a
// value out of range, or an end beyond a leg's far end (or, on an open
// ellipse or B-spline leg, beyond where it ends).
HRESULT FitChamfer(IUnknown* first, IUnknown* second, const ChamferHints& hints, ChamferGiven given,
                   ChamferValues values, ChamferFit* fit);

}  // namespace host

// Fitting a fillet between two legs: the tangent arc from the curve solver
// and where each leg then ends. Apart from the element so that the factory
// can check a pair before it makes anything.
#pragma once

#include "host/elements/fillet_legs.h"

namespace host {

struct FilletFit {
  Arc2d arc{};     // from its tangent point on the first leg to the one on the second
  double radius = 0.0;
  LegTrim trims[2];
};

// The fillet of radius on the pick's side of both legs; a negative radius
// is the one that puts the centre nearest the pick. S_FALSE when the legs
// admit no such fillet (parallel lines, no tangent arc, a tangent point
// beyond a leg's far end); E_FAIL when a leg has no curve to fit to.
HRESULT FitFillet(IUnknown* first, IUnknown* second, double radius, Point2d pick, FilletFit* fit);

}  // namespace host

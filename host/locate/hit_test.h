// The exact tests behind a locate, after the index's box test: how near an
// element's curves come to a point, and how an element lies to a fence.
#pragma once

#include <cmath>

#include "host/elements/element_base.h"

namespace host {

// The least distance from the point to the element's curves; false when
// the element has no curve the curve functions can measure, or when every
// curve is plainly farther than within.
bool DistanceToElement(const ElementBase& element, Point2d point, double* distance, double within = HUGE_VAL);
// kFenceInside, kFenceCrossing, or 0 when the element does not touch the fence.
LONG FenceRelation(const ElementBase& element, const Range2d& fence);
// The same, told by a range known to be the element's.
LONG FenceRelation(const ElementBase& element, const Range2d& range, const Range2d& fence);

}  // namespace host

// The exact tests behind a locate, after the index's box test: how near an
// element's curves come to a point, and how an element lies to a fence.
#pragma once

#include "host/elements/element_base.h"

namespace host {

// The least distance from the point to the element's curves; false when
// the element has no curve the curve functions can measure.
bool DistanceToElement(const ElementBase& element, Point2d point, double* distance);
// kFenceInside, kFenceCrossing, or 0 when the element does not touch the fence.
LONG FenceRelation(const ElementBase& element, const Range2d& fence);

}  // namespace host

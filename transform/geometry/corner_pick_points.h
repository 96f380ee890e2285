// Where a selection of two elements is picked: where their curves cross, or
// else where they come nearest, as a click there would have picked them.
#pragma once

#include "host/curves2d/curve_records.h"

void CornerPickPoints(const TypedCurve2d& first, const TypedCurve2d& second, Point2d* onFirst, Point2d* onSecond);

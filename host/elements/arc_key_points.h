// The key points both arc kinds share: 0 the centre, 1 the start, 2 the end,
// 3 a mid point. The kinds differ only in where the mid point lies, how
// dragging it reshapes the arc and the form they keep the record in, so
// those come in from the kind.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"
#include "host/elements/element_base.h"
#include "platform/com/unknown.h"

namespace host {

// The point at ratio along the arc's angle range (0 the start, 1 the end).
Point2d ArcPointAtRatio(const Arc2d& arc, double ratio);

std::vector<KeyPoint> ArcKeyPoints(const Arc2d& arc, Point2d middle);

// Reshapes *arc for the mid point dragged to to; false refuses the drag.
using ArcMiddleMove = bool (*)(Arc2d* arc, Point2d to);
// The kind's own form of a record (angle ranges, circular or not).
using ArcNormalize = Arc2d (*)(Arc2d arc);

// Moving the centre moves the arc; moving an end turns and scales the arc
// about the other end; the mid point goes to moveMiddle. The result is put
// in the kind's form and kept only when it is a usable record.
HRESULT MoveArcKeyPoint(Arc2d* arc, int index, Point2d to, ArcMiddleMove moveMiddle, ArcNormalize normalize);

}  // namespace host

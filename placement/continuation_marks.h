// The marks a placement shows at the point where the new element leaves
// another: a circle of the intent zone, and two short lines across the way
// it leaves, 45 degrees either side, that tell tangent from perpendicular.
#pragma once

#include "framework/display/display_record.h"
#include "framework/strokes/drag_assist.h"

// Each appends its marks at records[count] and answers the new count.
int AppendMarkerCircle(Point2d centre, double intentZone, DisplayGeometry* records, char* types, int count);
int AppendLeavingLines(const SkDragAssist& assist, Point2d start, double intentZone, DisplayGeometry* records,
                       char* types, int count);

// The construction marks at the start of an element that leaves another.
#include "placement/continuation_marks.h"

#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_records.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

// Writes a placement's marks into two parallel arrays, records and types, in which the caller must
// leave enough room. The count moves on only when a curve could be made, so a failed mark leaves
// no gap and the next one takes its slot.
int AppendMarkerCircle(Point2d centre, double intentZone, DisplayGeometry* records, char* types, int count) {
  if (CreateEllipse2d(&records[count].ellipse, centre, 2.0 * intentZone, 2.0 * intentZone, 0.0) != kCurveOk) {
    return count;
  }
  types[count] = kCurveKindEllipse;
  return count + 1;
}

int AppendLeavingLines(const SkDragAssist& assist, Point2d start, double intentZone, DisplayGeometry* records,
                       char* types, int count) {
  Point2d anchor{}, towards{};
  assist.GetTangentLine(&anchor, &towards);
  const double tangent = std::atan2(towards.y - anchor.y, towards.x - anchor.x);
  // For a tangent at 30 degrees the lines run at 75 and -15 degrees, each centred on the start and
  // twice intentZone long.
  for (const double turn : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
    if (CreateLine2dFromPointDirection(&records[count].line, start, CreateUnitVector2dFromAngle(tangent + turn),
                                       -intentZone, intentZone) == kCurveOk) {
      types[count++] = kCurveKindLine;
    }
  }
  return count;
}

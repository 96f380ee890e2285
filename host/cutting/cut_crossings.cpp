// Crossings of a curve being cut with its boundaries, through the curve
// intersections of every pair of kinds; boxes that miss each other are not
// intersected.
#include "host/cutting/cut_crossings.h"

#include <algorithm>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/typed_curve.h"
#include "host/dimensions/dimension_element.h"
#include "host/elements/text_box_element.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// The margin widens both boxes' reach, so boxes that merely touch still count as overlapping. With
// a margin of 0.1, boxes ending at x = 1.0 and starting at x = 1.05 overlap; starting at 1.2 they
// do not. A level or upright line has a box of no height or width, which the inclusive comparisons
// still let through.
bool Overlaps(const Range2d& a, const Range2d& b, double margin) {
  return a.low.x <= b.high.x + margin && b.low.x <= a.high.x + margin && a.low.y <= b.high.y + margin &&
         b.low.y <= a.high.y + margin;
}

// Annotations lie over the drawing without bounding anything in it.
bool IsBoundary(const ElementBase& element) {
  const CLSID kind = element.ClassId();
  return kind != DimensionElement::kClassId && kind != TextBoxElement::kClassId;
}

Range2d CurveRange(const TypedCurve2d& curve) {
  Range2d range{};
  GetRangeTypedCurve2d(&curve, &range);
  return range;
}

// Two segments that are not parallel meet in closed form, without the
// general search: most crossings of a drawing are of two lines.
bool SegmentsCross(const TypedCurve2d& a, const TypedCurve2d& b, bool* meet, Point2d* at) {
  // False means that this shortcut does not settle the pair, not that the segments miss each
  // other; the caller then runs the general search. The kind is read from the low byte of the tag,
  // and the casts below rely on it.
  if ((a.kind & 0xFF) != kCurveKindLine || (b.kind & 0xFF) != kCurveKindLine) return false;
  const auto& first = *static_cast<const Line2d*>(a.curve);
  const auto& second = *static_cast<const Line2d*>(b.curve);
  double onFirst = 0.0;
  double onSecond = 0.0;
  if (IntersectLines2d(&first, &second, at, &onFirst, &onSecond) != kCurveOk) return false;
  // The carriers have met, but the point counts only when it lies on both segments. The tolerance
  // lets a segment that just reaches the other with its end count as crossing it.
  const double tolerance = GetDistanceTolerance();
  *meet = onFirst >= first.startParam - tolerance && onFirst <= first.endParam + tolerance &&
          onSecond >= second.startParam - tolerance && onSecond <= second.endParam + tolerance;
  return true;
}

}  // namespace

// Points come out boundary by boundary, not in order along the curve, and one place may appear
// several times when several boundaries pass through it. SpanParameters sorts and merges them
// afterwards.
std::vector<Point2d> CrossingPoints(const TypedCurve2d& along, std::span<IZGraphicObject* const> boundaries,
                                    const ElementBase& self) {
  std::vector<Point2d> points;
  const Range2d alongRange = CurveRange(along);
  constexpr double kMargin = 1e-6;
  std::vector<CurveIntersection2d> found;
  for (IZGraphicObject* boundary : boundaries) {
    const ElementBase* element = ElementOf(boundary);
    // Skipping the element itself matters most for a carrier, which runs along the element's own
    // curve and would otherwise meet it there.
    if (element == nullptr || element == &self || !IsBoundary(*element)) continue;
    for (const OwnedCurve& curve : element->Curves()) {
      if (curve.get().curve == nullptr || !Overlaps(alongRange, CurveRange(curve.get()), kMargin)) continue;
      bool meet = false;
      Point2d at{};
      if (SegmentsCross(along, curve.get(), &meet, &at)) {
        if (meet) points.push_back(at);
        // The closed form has decided this pair even when the segments miss, so the general search
        // is not needed.
        continue;
      }
      int overlap = 0;
      if (FindCurveIntersections2d(&along, &curve.get(), &found, &overlap) != 0) continue;
      for (const CurveIntersection2d& meeting : found) points.push_back(meeting.point);
    }
  }
  return points;
}

std::vector<double> SpanParameters(const CurveSpan& span, const std::vector<Point2d>& points) {
  std::vector<double> parameters;
  parameters.reserve(points.size());
  for (const Point2d point : points) parameters.push_back(span.ParameterOf(point));
  // Sorting must come before the merge, which looks at neighbours and takes b - a without a sign
  // check.
  std::sort(parameters.begin(), parameters.end());
  const double tolerance = span.tolerance();
  // Each value is compared with the last one kept, not with its direct neighbour. With a tolerance
  // of 0.01, the values 1.000, 1.006 and 1.012 leave 1.000 and 1.012.
  parameters.erase(
      std::unique(parameters.begin(), parameters.end(), [tolerance](double a, double b) { return b - a <= tolerance; }),
      parameters.end());
  return parameters;
}

// Starts from the element's own range, so an empty list of others gives just that; objects that
// are not host elements add nothing.
Range2d RangeWith(const ElementBase& element, std::span<IZGraphicObject* const> others) {
  Range2d range = element.Range();
  for (IZGraphicObject* other : others) {
    const ElementBase* base = ElementOf(other);
    if (base == nullptr) continue;
    const Range2d more = base->Range();
    range.low = {std::min(range.low.x, more.low.x), std::min(range.low.y, more.low.y)};
    range.high = {std::max(range.high.x, more.high.x), std::max(range.high.y, more.high.y)};
  }
  return range;
}

}  // namespace host

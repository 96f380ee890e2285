// Exact hit tests against element curves.
#include "host/locate/hit_test.h"

#include <vector>

#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/typed_curve.h"
#include "host/solve/element_geometry.h"
#include "host/zengine/locate_records.h"

namespace host {
namespace {

// IsPointInRange2d without tolerance, made inline: a fence asks it twice for each of its elements.
bool Holds(const Range2d& fence, Point2d point) {
  return point.x >= fence.low.x && point.x <= fence.high.x && point.y >= fence.low.y && point.y <= fence.high.y;
}

}  // namespace

bool DistanceToElement(const ElementBase& element, Point2d point, double* distance, double within) {
  if (element.PlainlyFartherThan(point, within)) return false;
  bool measured = false;
  element.VisitCurves([&](const TypedCurve2d& typed) {
    if (typed.curve == nullptr || CurvePlainlyFarther(typed, point, within)) return;
    double part = 0.0;
    if ((typed.kind & 0xFF) == kCurveKindPoint) {
      part = GetDistancePoint2d(point, *static_cast<const Point2d*>(typed.curve));
    } else if (Point2d nearest{}; GetNearestPointWithinTypedCurve2d(&typed, point, within, &nearest, nullptr) == 0) {
      part = GetDistancePoint2d(point, nearest);
    } else {
      return;
    }
    if (!measured || part < *distance) *distance = part;
    measured = true;
  });
  return measured;
}

LONG FenceRelation(const ElementBase& element, const Range2d& fence) {
  return FenceRelation(element, element.Range(), fence);
}

LONG FenceRelation(const ElementBase& element, const Range2d& range, const Range2d& fence) {
  if (Holds(fence, range.low) && Holds(fence, range.high)) return kFenceInside;
  Box2d box{};
  if (CreateBox2dFromCorners(&box, fence.low, fence.high) != 0) return 0;
  const TypedCurve2d outline{&box, kCurveKindBox};
  bool someInside = false;
  bool someOutside = false;
  std::vector<CurveIntersection2d> meetings;
  for (const OwnedCurve& curve : element.Curves()) {
    const TypedCurve2d& typed = curve.get();
    if (typed.curve == nullptr) continue;
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&typed, &start, &end) != 0) continue;
    const bool startInside = Holds(fence, start);
    // A point needs no meeting test: it is inside or out.
    if ((typed.kind & 0xFF) != kCurveKindPoint) {
      int overlap = 0;
      meetings.clear();
      if (FindCurveIntersections2d(&typed, &outline, &meetings, &overlap) == 0 && (!meetings.empty() || overlap)) {
        return kFenceCrossing;
      }
    }
    // A curve that does not meet the fence's edges lies wholly on one side of them.
    (startInside ? someInside : someOutside) = true;
  }
  if (someInside) return someOutside ? kFenceCrossing : kFenceInside;
  return 0;
}

}  // namespace host

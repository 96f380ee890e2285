// The end of an arc that leaves an element: where the pointer asks it to
// end, the inference on that end, and the arc turned over to the other side
// of the element when it cannot reach the end on its own side.
#include "placement/arc_command.h"

#include <cmath>

#include "framework/document/document_helpers.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"

namespace {

constexpr int kKeyPointEnd = 2;

}  // namespace

// With a typed radius the end stays within reach of the element: a
// diameter away along a tangent, a radius away across it.
HRESULT SkArcCmd::TangentEndTarget(Point2d* target) {
  *target = points_[1];
  if (!radiusLocked_) return S_OK;
  host::ComPtr<IUnknown> anchor;
  HRESULT result = assist_.GetAnchorElement(anchor.Out());
  if (FAILED(result) || !anchor) return result;
  Point2d nearest{};
  result = GetNearestPointOnElement(anchor.Get(), &points_[1], &nearest);
  if (FAILED(result)) return result;
  const double reach = assist_.direction() == SkDragAssist::kPerpendicular ? radius_ : 2.0 * radius_;
  const double distance = GetDistancePoint2d(nearest, points_[1]);
  if (distance > reach) *target = nearest + (reach / distance) * (points_[1] - nearest);
  return S_OK;
}

HRESULT SkArcCmd::InferTangentEnd(Point2d* target, LONG* ok) {
  const bool heldAtConnection = radiusLocked_ && startRelationType_ == kRelationKeyPointConnection;
  if (sweepLocked_) {
    if (heldAtConnection) {
      *ok = 1;
      return helper_.InferAtPoint(view_, document_, target, &collectors_[1], kKeyPointEnd);
    }
    return helper_.InferElementAtPoint(view_, document_, target, &collectors_[1], ok);
  }
  if (heldAtConnection) {
    *ok = 1;
    return helper_.UpdateAtPoint(view_, document_, target, &collectors_[1], kKeyPointEnd);
  }
  return helper_.InferKeyPointAtPoint(view_, document_, target, &collectors_[1], kKeyPointEnd, ok);
}

// The centre goes to the other side of the element; the start stays on
// the arc and the arc runs the other way.
HRESULT SkArcCmd::MirrorAcrossAnchor() {
  host::ComPtr<IUnknown> anchor;
  HRESULT result = assist_.GetAnchorElement(anchor.Out());
  if (FAILED(result) || !anchor) return FAILED(result) ? result : E_FAIL;
  Point2d foot{};
  result = GetNearestPointOnElement(anchor.Get(), &arc_.center, &foot);
  if (FAILED(result)) return result;
  if (GetDistancePoint2d(foot, arc_.center) > 1e-12) arc_.center = foot - (arc_.center - foot);
  const Vector2d towardsStart = points_[0] - arc_.center;
  arc_.startAngle = std::atan2(towardsStart.y, towardsStart.x);
  arc_.sense = arc_.sense ? 0 : 1;
  return WriteArc();
}

HRESULT SkArcCmd::FollowTangentEnd() {
  if (element() == nullptr) return S_OK;
  Point2d target{};
  HRESULT result = TangentEndTarget(&target);
  if (FAILED(result)) return result;
  if (!radiusLocked_ && assist_.direction() == SkDragAssist::kPerpendicular) {
    // Across the element the arc turns the way the pointer lies from the start.
    Point2d anchor{}, towards{};
    assist_.GetTangentLine(&anchor, &towards);
    Line2d line;
    if (CreateLine2dFromPoints(&line, anchor, towards) == kCurveOk) {
      double pointerAt = 0.0, centreAt = 0.0, startAt = 0.0;
      ProjectPointOnLine2d(&line, target, &pointerAt);
      ProjectPointOnLine2d(&line, arc_.center, &centreAt);
      ProjectPointOnLine2d(&line, points_[0], &startAt);
      if ((startAt - centreAt) * (startAt - pointerAt) < 0.0) {
        SetDirectionArc2d(&arc_, GetDirectionArc2d(&arc_) ? 0 : 1);
        WriteArc();
      }
    }
  }
  LONG ok = 0;
  result = InferTangentEnd(&target, &ok);
  if (FAILED(result)) return result;
  if (!ok && !sweepLocked_) {
    const Arc2d before = arc_;
    if (SUCCEEDED(MirrorAcrossAnchor())) result = InferTangentEnd(&target, &ok);
    if (SUCCEEDED(result) && !ok) {
      arc_ = before;
      WriteArc();
    }
  }
  if (FAILED(result) || !ok || radiusLocked_ || sweepLocked_) return result;
  // Start, tangent and end give the whole arc: it takes them exactly, not
  // as near as the engine's solve comes.
  points_[1] = target;
  if (ComputeGeometry() == S_OK) return WriteArc();
  return S_OK;
}

// Key points of the arc kinds, written once for the circular and the
// elliptical arc element.
#include "host/elements/arc_key_points.h"

#include "host/curves2d/ellipse2d.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/iz_key_points.h"

namespace host {
namespace {

// These numbers are positions in the list that ArcKeyPoints returns, so the two must change
// together.
enum ArcKeyPoint { kCenter = 0, kStart = 1, kEnd = 2, kMiddle = 3 };

}  // namespace

Point2d ArcPointAtRatio(const Arc2d& arc, double ratio) {
  Point2d point{};
  EvaluateArc2d(&arc, ratio, &point);
  return point;
}

std::vector<KeyPoint> ArcKeyPoints(const Arc2d& arc, Point2d middle) {
  return {{arc.center, kKeyPointOrdinary, 0.0},
          {ArcPointAtRatio(arc, 0.0), kKeyPointOrdinary, 0.0},
          {ArcPointAtRatio(arc, 1.0), kKeyPointOrdinary, 1.0},
          {middle, kKeyPointOrdinary, 0.5}};
}

HRESULT MoveArcKeyPoint(Arc2d* arc, int index, Point2d to, ArcMiddleMove moveMiddle, ArcNormalize normalize) {
  // Works on a copy, so a refused move or an unknown index leaves the caller's arc untouched.
  Arc2d moved = *arc;
  switch (index) {
    case kCenter:
      moved.center = to;
      break;
    case kStart:
    case kEnd:
      if (!MoveArcEnd(&moved, index == kStart, to)) return ZE_KEYPOINT_REFUSED;
      break;
    case kMiddle:
      if (!moveMiddle(&moved, to)) return ZE_KEYPOINT_REFUSED;
      break;
    default:
      return E_INVALIDARG;
  }
  // The form comes before the check, because the record that is tested must be the one that is
  // kept.
  moved = normalize(moved);
  if (!IsValidArcRecord(moved)) return ZE_KEYPOINT_REFUSED;
  *arc = moved;
  return S_OK;
}

}  // namespace host

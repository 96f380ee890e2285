// A dimension's handles and its own drag: only its placement moves, since
// its measured points come from the elements it measures.
#include <cmath>

#include "host/dimensions/dimension_element.h"

namespace host {
namespace {

// Turns a dimension's measurement and placement into handle points, and turns moves of those
// handles back into a changed placement. HandlePoints computes the positions afresh, and the key
// point list, the dynamic point interface, drags and transforms all work from them. A drag needs
// BeginDragAt first, which stores the start that DragTo measures from. Measured points change only
// in ApplyTransform.
constexpr int kMeasuredHandles = 2;
constexpr int kJogHandle = 4;
// Both contexts are nonzero, so the 0 that BeginDragAt leaves on failure is refused by DragTo.
constexpr LONG kDragPlacement = 1;
constexpr LONG kDragJogPoint = 2;

bool IsPoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

HRESULT DimensionElement::QueryInterface(REFIID riid, void** object) {
  // The interface is a member of the element, so the reference is counted on the element, which
  // keeps that member alive.
  if (object != nullptr && riid == IZDynamicPoint::iid) {
    *object = static_cast<IZDynamicPoint*>(&dynamicPoints_);
    AddRef();
    return S_OK;
  }
  return ElementObject::QueryInterface(riid, object);
}

// Follows the current measurement_ and placement_, so code that needs the old positions must take
// them before changing either.
std::array<Point2d, kDimensionHandleCount> DimensionElement::HandlePoints() const {
  return DimensionHandlePoints(measurement_, placement_, Look().textHeight);
}

std::vector<KeyPoint> DimensionElement::Handles() const {
  const std::array<Point2d, kDimensionHandleCount> points = HandlePoints();
  std::vector<KeyPoint> keyPoints;
  for (int index = 0; index < kDimensionHandleCount; ++index) {
    LONG type = kKeyPointOrdinary;
    // With jog on but no jog point set, the handle still shows, standing at the first measured
    // point.
    if (index < kMeasuredHandles || (index == kJogHandle && !placement_.jog)) type = kKeyPointHidden;
    if (index == kDimensionTextHandle) type = kKeyPointWhole;
    keyPoints.push_back({points[static_cast<std::size_t>(index)], type, 0.0});
  }
  return keyPoints;
}

void DimensionElement::ShiftPlacementTo(Point2d placementPoint) {
  // Taken before PlaceThrough changes placement_, which would move the handle this is measured
  // from. The jog point is an offset from the first measured point, so it can take the same
  // vector.
  const Vector2d by = placementPoint - HandlePoints()[kDimensionPlacementHandle];
  PlaceThrough(measurement_, placementPoint, &placement_);
  if (placement_.jogPoint) placement_.jogPoint = *placement_.jogPoint + by;
}

std::optional<KeyPoint> DimensionElement::KeyPointAt(int index) const {
  if (index < 0 || index >= kDimensionHandleCount) return std::nullopt;
  return Handles()[static_cast<std::size_t>(index)];
}

HRESULT DimensionElement::MoveKeyPoint(int index, Point2d to) {
  if (index < kMeasuredHandles || index >= kDimensionHandleCount) return E_INVALIDARG;
  if (index == kJogHandle) {
    if (!placement_.jog) return E_INVALIDARG;
    PlaceJogPoint(measurement_, to, &placement_);
  } else if (index == kDimensionTextHandle) {
    const std::array<Point2d, kDimensionHandleCount> points = HandlePoints();
    // The text keeps its gap to the dimension line: for a span from (0,0) to (20,0) with offset 10
    // and text height 3.5, the placement point is (10,10) and the text middle (10,12.75). Moving
    // the text to (10,17.75) puts the placement point at (10,15).
    ShiftPlacementTo(points[kDimensionPlacementHandle] + (to - points[kDimensionTextHandle]));
  } else {
    PlaceThrough(measurement_, to, &placement_);
  }
  return S_OK;
}

void DimensionElement::ApplyTransform(const Matrix2d& matrix) {
  // Read before Remeasure, which may replace the measured points these positions derive from.
  const std::array<Point2d, kDimensionHandleCount> points = HandlePoints();
  const Point2d jog = TransformPoint2d(matrix, points[kJogHandle]);
  // Its elements, when they moved first, give the measured points now; one
  // without its elements (a copy being made) takes the motion itself.
  if (Remeasure() != S_OK) {
    for (Point2d& point : measurement_.points) point = TransformPoint2d(matrix, point);
    for (Point2d& pick : picks_) pick = TransformPoint2d(matrix, pick);
  }
  PlaceThrough(measurement_, TransformPoint2d(matrix, points[kDimensionPlacementHandle]), &placement_);
  // The jog point is stored relative to the measurement, so it is set again from its transformed
  // position once the measured points are new.
  if (placement_.jogPoint) PlaceJogPoint(measurement_, jog, &placement_);
}

HRESULT DimensionElement::BeginDragAt(double x, double y, LONG reserved1, LONG reserved2, LONG* context) {
  if (context == nullptr) return E_POINTER;
  *context = 0;
  if (reserved1 != 0 || reserved2 != 0 || !IsPoint(x, y)) return E_INVALIDARG;
  const std::array<Point2d, kDimensionHandleCount> points = HandlePoints();
  const Point2d pointer{x, y};
  // A press within a text height of a shown jog point takes the jog point.
  const bool onJog = placement_.jog && placement_.jogPoint &&
                     GetDistancePoint2d(pointer, points[kJogHandle]) <= Look().textHeight;
  *context = onJog ? kDragJogPoint : kDragPlacement;
  // Keeps both the press and the handle's own position, so the handle does not jump to the
  // pointer.
  dragStart_ = DragStart{pointer, points[onJog ? kJogHandle : kDimensionPlacementHandle]};
  return S_OK;
}

HRESULT DimensionElement::DragTo(double x, double y, LONG reserved1, LONG reserved2, LONG context, LONG) {
  if (reserved1 != 0 || reserved2 != 0 || !IsPoint(x, y)) return E_INVALIDARG;
  if (!dragStart_ || (context != kDragPlacement && context != kDragJogPoint)) return E_INVALIDARG;
  // Counted from the start of the drag, so repeated calls do not add up: pressed at (12,11) with
  // the handle at (10,10), a pointer at (15,16) gives (13,15).
  const Point2d to = dragStart_->moved + (Point2d{x, y} - dragStart_->pointer);
  if (context == kDragJogPoint) {
    PlaceJogPoint(measurement_, to, &placement_);
  } else {
    PlaceThrough(measurement_, to, &placement_);
  }
  return S_OK;
}

HRESULT DimensionElement::DynamicPoints::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = kDynamicPointCount;
  return S_OK;
}

HRESULT DimensionElement::DynamicPoints::GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) {
  if (point == nullptr || state == nullptr) return E_POINTER;
  // The flags are optional, but the point and state are required.
  if (flags != nullptr) *flags = 0;
  *state = 0;
  if (index < 0 || index >= kDynamicPointCount) return E_INVALIDARG;
  const KeyPoint keyPoint = owner_.Handles()[static_cast<std::size_t>(index)];
  *point = SetPoint3dFromPoint2d(keyPoint.point);
  *state = keyPoint.type;
  return S_OK;
}

HRESULT DimensionElement::DynamicPoints::SetPoint(LONG index, const Point3d* point) {
  if (point == nullptr) return E_POINTER;
  if (index < 0 || index >= kDynamicPointCount || !IsPoint(point->x, point->y)) return E_INVALIDARG;
  // The z coordinate is dropped, and MoveKeyPoint still refuses the measured handles and a jog
  // handle while jog is off.
  return owner_.MoveKeyPoint(static_cast<int>(index), Point2d{point->x, point->y});
}

}  // namespace host

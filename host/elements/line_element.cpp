// Geometry, key points and file form of the line element.
#include "host/elements/line_element.h"

#include <cmath>

#include "host/curves2d/line2d.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Holds a straight segment as two end points and works out angle, length, key points and curve
// records from them at each call, so no derived value can go stale. Dragging an end goes through
// the same point setters callers use, so both paths refuse the same positions. The ends may
// coincide, as they do in a new line, and the readers therefore answer for a line without
// direction too. Setters that can refuse input check it before they write a point, leaving the
// line as it was on failure.
enum LineKeyPoint { kStart = 0, kEnd = 1, kMiddle = 2 };

bool IsFinite(Point2d point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

std::vector<OwnedCurve> LineElement::Curves() const {
  std::vector<OwnedCurve> curves;
  // The visited record points at locals of VisitShownCurve and is valid only during the callback,
  // so the owned curve is made here. The kind decides the cast: a line with coincident ends
  // arrives as a Point2d.
  VisitCurves([&curves](const TypedCurve2d& curve) {
    curves.push_back(curve.kind == kCurveKindPoint
                         ? MakeFlatCurve(*static_cast<const Point2d*>(curve.curve), kCurveKindPoint)
                         : MakeFlatCurve(*static_cast<const Line2d*>(curve.curve), kCurveKindLine));
  });
  return curves;
}

void LineElement::VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const {
  VisitShownCurve(visit);
}

// Dereferencing is sound because KeyPointAt answers each of these three indexes; a new key point
// needs a case there as well.
std::vector<KeyPoint> LineElement::KeyPoints() const {
  return {*KeyPointAt(kStart), *KeyPointAt(kEnd), *KeyPointAt(kMiddle)};
}

// Relies on kMiddle being the last enumerator.
int LineElement::KeyPointCount() const { return kMiddle + 1; }

// Made alone, not picked from the whole list: the handles read a line's key
// points one at a time.
// The length only where the point's parameter needs it.
std::optional<KeyPoint> LineElement::KeyPointAt(int index) const {
  switch (index) {
    case kStart: return KeyPoint{start_, kKeyPointOrdinary, 0.0};
    case kEnd: return KeyPoint{end_, kKeyPointOrdinary, GetDistancePoint2d(start_, end_)};
    case kMiddle:
      // The parameter is the distance from the start: for (0, 0) to (6, 8) the middle is (3, 4) at
      // 5, the end at 10.
      return KeyPoint{InterpolatePoint2d(start_, end_, 0.5), kKeyPointHidden, GetDistancePoint2d(start_, end_) / 2};
    default: return std::nullopt;
  }
}

HRESULT LineElement::MoveKeyPoint(int index, Point2d to) {
  switch (index) {
    case kStart:
      return SetStartPoint(to.x, to.y);
    case kEnd:
      return SetEndPoint(to.x, to.y);
    case kMiddle: {
      // Taken before either end moves. With ends (0, 0) and (4, 0), dragging the middle to (2, 3)
      // shifts both by (0, 3), keeping length and angle.
      const Vector2d offset = to - InterpolatePoint2d(start_, end_, 0.5);
      start_ = start_ + offset;
      end_ = end_ + offset;
      return S_OK;
    }
    default:
      return E_INVALIDARG;
  }
}

void LineElement::ApplyTransform(const Matrix2d& matrix) {
  start_ = TransformPoint2d(matrix, start_);
  end_ = TransformPoint2d(matrix, end_);
}

void LineElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("start", start_);
  geometry.SetPoint("end", end_);
}

bool LineElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  // Read into locals first, so a missing second point cannot leave the line half loaded.
  Point2d start{};
  Point2d end{};
  if (!PointFromJson(geometry, "start", &start, error) || !PointFromJson(geometry, "end", &end, error)) return false;
  start_ = start;
  end_ = end;
  return true;
}

// Coincident ends give 0, matching the +x direction GetCurve falls back to.
HRESULT LineElement::GetAngle(double* angle) {
  if (angle == nullptr) return E_POINTER;
  *angle = std::atan2(end_.y - start_.y, end_.x - start_.x);
  return S_OK;
}

HRESULT LineElement::SetAngle(double angle) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  // Measured before the end is overwritten; the start is the pivot.
  const double length = GetDistancePoint2d(start_, end_);
  end_ = start_ + length * CreateUnitVector2dFromAngle(angle);
  return S_OK;
}

HRESULT LineElement::GetLength(double* length) {
  if (length == nullptr) return E_POINTER;
  *length = GetDistancePoint2d(start_, end_);
  return S_OK;
}

HRESULT LineElement::SetLength(double length) {
  // A negative length turns the line round about its start.
  if (!std::isfinite(length) || std::fabs(length) < GetDistanceTolerance()) return E_INVALIDARG;
  int degenerate = 0;
  const UnitVector2d direction = CreateUnitVector2d(end_ - start_, &degenerate);
  if (degenerate != 0) return E_FAIL;  // no direction to keep
  // From (0, 0) to (3, 4), a length of -10 puts the end at (-6, -8).
  end_ = start_ + length * direction;
  return S_OK;
}

HRESULT LineElement::GetStartPoint(double* x, double* y) {
  if (x == nullptr || y == nullptr) return E_POINTER;
  *x = start_.x;
  *y = start_.y;
  return S_OK;
}

HRESULT LineElement::GetEndPoint(double* x, double* y) {
  if (x == nullptr || y == nullptr) return E_POINTER;
  *x = end_.x;
  *y = end_.y;
  return S_OK;
}

HRESULT LineElement::SetStartPoint(double x, double y) {
  const Point2d point{x, y};
  if (!IsFinite(point)) return E_INVALIDARG;
  // Keeps a drag from collapsing the line onto its other end.
  if (IsEqualPoint2d(point, end_)) return ZE_KEYPOINT_REFUSED;
  start_ = point;
  return S_OK;
}

HRESULT LineElement::SetEndPoint(double x, double y) {
  const Point2d point{x, y};
  if (!IsFinite(point)) return E_INVALIDARG;
  if (IsEqualPoint2d(point, start_)) return ZE_KEYPOINT_REFUSED;
  end_ = point;
  return S_OK;
}

HRESULT LineElement::GetCurve(Line2d* line) {
  if (line == nullptr) return E_POINTER;
  if (CreateLine2dFromPoints(line, start_, end_) != 0) {
    // A zero-length line has no direction of its own: +x, as the library makes it.
    *line = Line2d{start_, UnitVector2d{1.0, 0.0}, 0.0, 0.0};
  }
  return S_OK;
}

HRESULT LineElement::SetCurve(const Line2d* line) {
  if (line == nullptr) return E_POINTER;
  const double length = std::hypot(line->direction.x, line->direction.y);
  if (!IsFinite(line->origin) || !std::isfinite(line->startParam) || !std::isfinite(line->endParam) ||
      std::fabs(length - 1.0) > GetZeroTolerance()) {
    return E_INVALIDARG;
  }
  // The origin need not be an end: origin (1, 0), direction (1, 0) and parameters 2 and 5 give
  // ends (3, 0) and (6, 0).
  EvaluateLine2d(line, line->startParam, &start_);
  EvaluateLine2d(line, line->endParam, &end_);
  return S_OK;
}

}  // namespace host

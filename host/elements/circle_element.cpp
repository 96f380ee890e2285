// Geometry, key points and file form of the circle element.
#include "host/elements/circle_element.h"

#include <cmath>
#include <numbers>

#include "host/curves2d/ellipse2d.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Keeps a circle as an ellipse record with two equal radii, so that the shared ellipse helpers can
// check, transform and evaluate it. The getters read majorRadius alone, so code that changes the
// radius has to write both. Setters, key point moves and the loader all end in circle_, and a call
// that is refused leaves it as it was.
enum CircleKeyPoint { kCenter = 0, kAxisPoint = 1 };

// The radii may differ by less than the distance tolerance, so a circle with slight rounding still
// passes; SetCurve evens them out afterwards.
bool IsCircleRecord(const Ellipse2d& circle) {
  return IsValidEllipseRecord(circle) && std::fabs(circle.majorRadius - circle.minorRadius) < GetDistanceTolerance();
}

}  // namespace

std::vector<OwnedCurve> CircleElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(circle_, kCurveKindEllipse));
  return curves;
}

// Located and drawn in great numbers: the visit copies no curve to the heap.
void CircleElement::VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const {
  // The visitor gets a pointer to this local copy: writes through it do not reach circle_, and the
  // pointer is dead once VisitCurves returns.
  Ellipse2d record = circle_;
  visit(TypedCurve2d{&record, kCurveKindEllipse});
}

std::vector<KeyPoint> CircleElement::KeyPoints() const {
  Point2d axisPoint{};
  GetEllipse2dPoint(&circle_, &axisPoint);
  // The order must match CircleKeyPoint, as MoveKeyPoint takes the position in this list as its
  // index.
  return {{circle_.center, kKeyPointOrdinary, 0.0}, {axisPoint, kKeyPointOrdinary, 0.0}};
}

HRESULT CircleElement::MoveKeyPoint(int index, Point2d to) {
  switch (index) {
    case kCenter:
      circle_.center = to;
      return S_OK;
    case kAxisPoint: {
      // A point on the centre gives radius 0 and is refused before a direction is taken from a
      // zero vector. With the centre at (1, 1), moving to (4, 5) gives radius 5 and axis (0.6,
      // 0.8).
      const double radius = GetDistancePoint2d(circle_.center, to);
      if (!IsValidRadius(radius)) return ZE_KEYPOINT_REFUSED;
      circle_.majorAxis = CreateUnitVector2d(to - circle_.center);
      circle_.majorRadius = circle_.minorRadius = radius;
      return S_OK;
    }
    default:
      return E_INVALIDARG;
  }
}

// Both radii are scaled by one common factor, so the circle stays a circle.
void CircleElement::ApplyTransform(const Matrix2d& matrix) { circle_ = TransformEllipseRecord(matrix, circle_); }

void CircleElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("center", circle_.center);
  // One radius is enough in the file; loading copies it to minorRadius.
  geometry.SetValue("radius") = circle_.majorRadius;
  geometry.SetValue("orientation") = DirectionToJson(circle_.majorAxis, AngleRange::kAxis);
  geometry.SetValue("sense") = SenseToJson(circle_.sense);
}

bool CircleElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  // Filled aside and assigned only after the last field has been read, so a bad field cannot leave
  // a half-loaded circle.
  Ellipse2d circle{};
  if (!PointFromJson(geometry, "center", &circle.center, error) ||
      !RadiusFromJson(geometry, "radius", &circle.majorRadius, error) ||
      !DirectionFromJson(geometry, "orientation", AngleRange::kAxis, &circle.majorAxis, error) || !SenseFromJson(geometry, &circle.sense, error)) {
    return false;
  }
  circle.minorRadius = circle.majorRadius;
  circle_ = circle;
  return true;
}

HRESULT CircleElement::GetRadius(double* radius) { return GiveValue(circle_.majorRadius, radius); }

HRESULT CircleElement::SetRadius(double radius) {
  if (!IsValidRadius(radius)) return E_INVALIDARG;
  circle_.majorRadius = circle_.minorRadius = radius;
  return S_OK;
}

HRESULT CircleElement::GetDiameter(double* diameter) { return GiveValue(2.0 * circle_.majorRadius, diameter); }

HRESULT CircleElement::GetCircumference(double* length) {
  return GiveValue(2.0 * std::numbers::pi * circle_.majorRadius, length);
}

HRESULT CircleElement::GetArea(double* area) {
  return GiveValue(std::numbers::pi * circle_.majorRadius * circle_.majorRadius, area);
}

HRESULT CircleElement::GetCenter(double* x, double* y) { return GivePoint2d(circle_.center, x, y); }

HRESULT CircleElement::SetCenter(double x, double y) { return TakePoint2d(x, y, &circle_.center); }

HRESULT CircleElement::GetAxisPoint(double* x, double* y) {
  Point2d point{};
  GetEllipse2dPoint(&circle_, &point);
  return GivePoint2d(point, x, y);
}

HRESULT CircleElement::GetCurve(Ellipse2d* circle) { return GiveRecord(circle_, circle); }

HRESULT CircleElement::SetCurve(const Ellipse2d* circle) {
  if (circle == nullptr) return E_POINTER;
  if (!IsCircleRecord(*circle)) return E_INVALIDARG;
  circle_ = *circle;
  circle_.minorRadius = circle_.majorRadius;  // equal within the tolerance: made exactly equal
  return S_OK;
}

}  // namespace host

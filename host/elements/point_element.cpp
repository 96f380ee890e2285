// Geometry, key point and file form of the point element.
#include "host/elements/point_element.h"

#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"

namespace host {

std::vector<OwnedCurve> PointElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(position_, kCurveKindPoint));
  return curves;
}

std::vector<KeyPoint> PointElement::KeyPoints() const { return {{position_, kKeyPointOrdinary, 0.0}}; }

// Index 0 is the one entry KeyPoints returns. The finite check is left to SetXY, so a refused move
// keeps the old position.
HRESULT PointElement::MoveKeyPoint(int index, Point2d to) {
  if (index != 0) return E_INVALIDARG;
  return SetXY(to.x, to.y);
}

void PointElement::ApplyTransform(const Matrix2d& matrix) { position_ = TransformPoint2d(matrix, position_); }

void PointElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("position", position_);
}

bool PointElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  // Read into a local first, so that a failed load leaves position_ as it was.
  Point2d position{};
  if (!PointFromJson(geometry, "position", &position, error)) return false;
  position_ = position;
  return true;
}

HRESULT PointElement::SetGeometry(const Point2d* point) {
  if (point == nullptr) return E_POINTER;
  return SetXY(point->x, point->y);
}

HRESULT PointElement::GetPointLocation(Point2d* point) {
  if (point == nullptr) return E_POINTER;
  *point = position_;
  return S_OK;
}

HRESULT PointElement::GetXY(double* x, double* y) { return GivePoint2d(position_, x, y); }

HRESULT PointElement::GetX(double* x) { return GiveValue(position_.x, x); }

HRESULT PointElement::GetY(double* y) { return GiveValue(position_.y, y); }

// SetX, SetY, SetGeometry and MoveKeyPoint all end here, so this check covers them. If either
// coordinate is infinite or not a number, both keep their old values. ApplyTransform and
// LoadGeometryFields write position_ directly and do not pass this check.
HRESULT PointElement::SetXY(double x, double y) {
  const Point2d point{x, y};
  if (!IsFinitePoint2d(point)) return E_INVALIDARG;
  position_ = point;
  return S_OK;
}

}  // namespace host

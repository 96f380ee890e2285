// Geometry, key points and file form of the ellipse element.
#include "host/elements/ellipse_element.h"

#include <cmath>
#include <numbers>

#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"

namespace host {
namespace {

// The centre is the one key point without an ellipse angle, so index n from 1 to 5 reads its angle
// at kKeyPointAngles[n - 1].
constexpr int kCenter = 0;
constexpr int kBetweenAxes = 5;
// Ellipse angles of key points 1 to 5.
constexpr double kKeyPointAngles[] = {0.0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2,
                                      std::numbers::pi / 4};

Point2d PointAtAngle(const Ellipse2d& ellipse, double angle) {
  Point2d point{};
  EvaluateEllipse2dAtAngle(&ellipse, angle, &point);
  return point;
}

}  // namespace

std::vector<OwnedCurve> EllipseElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(ellipse_, kCurveKindEllipse));
  return curves;
}

// Located and drawn in great numbers: the visit copies no curve to the heap.
void EllipseElement::VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const {
  // The typed curve holds a pointer to its record, so it points at a copy on the stack. The copy
  // ends with this call: a visitor must not keep the curve or its pointer, and a change made
  // through it does not reach the element.
  Ellipse2d record = ellipse_;
  visit(TypedCurve2d{&record, kCurveKindEllipse});
}

std::vector<KeyPoint> EllipseElement::KeyPoints() const {
  // The order of this list is the numbering MoveKeyPoint takes: the centre first, then the angle
  // table in its own order. A point added or moved here must be added or moved there too.
  std::vector<KeyPoint> points{{ellipse_.center, kKeyPointOrdinary, 0.0}};
  for (double angle : kKeyPointAngles) points.push_back({PointAtAngle(ellipse_, angle), kKeyPointOrdinary, angle});
  return points;
}

// Every key point but the centre is worked out on a copy, which replaces the element's record only
// after it passes the validity check, so a refused move leaves the ellipse unchanged.
HRESULT EllipseElement::MoveKeyPoint(int index, Point2d to) {
  if (index == kCenter) {
    ellipse_.center = to;
    return S_OK;
  }
  // This must come before the table lookup, which would otherwise read outside the array.
  // kBetweenAxes is the last index as well as a case of its own.
  if (index < 1 || index > kBetweenAxes) return E_INVALIDARG;
  const double angle = kKeyPointAngles[index - 1];
  Ellipse2d moved = ellipse_;
  if (index == kBetweenAxes) {
    Matrix2d similarity{};
    // The similarity keeps the centre and carries the point at pi/4 onto the target, so both radii
    // grow by the same factor. When no such matrix can be made the move is refused.
    if (!MakeSimilarityMatrix2d(ellipse_.center, PointAtAngle(ellipse_, angle), to, &similarity)) {
      return ZE_KEYPOINT_REFUSED;
    }
    moved = TransformEllipseRecord(similarity, ellipse_);
  } else {
    // Key points 1 and 3 lie on the first axis, 2 and 4 on the second.
    double& radius = index % 2 == 1 ? moved.majorRadius : moved.minorRadius;
    // The reference points into the copy, so only the radius of the dragged axis changes and the
    // other keeps its value.
    radius = GetDistancePoint2d(ellipse_.center, to);
    // The direction to the target belongs to the dragged point, so that point's own angle is taken
    // off to get the first axis. With the starting ellipse, key point 2 dragged to (0, 3) gives a
    // second radius of 3 and pi/2 - pi/2 = 0, so the first axis stays (1, 0).
    moved.majorAxis =
        CreateUnitVector2dFromAngle(std::atan2(to.y - ellipse_.center.y, to.x - ellipse_.center.x) - angle);
  }
  if (!IsValidEllipseRecord(moved)) return ZE_KEYPOINT_REFUSED;
  ellipse_ = moved;
  return S_OK;
}

void EllipseElement::ApplyTransform(const Matrix2d& matrix) { ellipse_ = TransformEllipseRecord(matrix, ellipse_); }

// The field names and the angle range of the orientation must match those in LoadGeometryFields,
// or saved ellipses no longer load as they were.
void EllipseElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("center", ellipse_.center);
  geometry.SetValue("orientation") = DirectionToJson(ellipse_.majorAxis, AngleRange::kAxis);
  geometry.SetValue("primaryRadius") = ellipse_.majorRadius;
  geometry.SetValue("secondaryRadius") = ellipse_.minorRadius;
  geometry.SetValue("sense") = SenseToJson(ellipse_.sense);
}

bool EllipseElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  Ellipse2d ellipse{};
  // The chain stops at the first field that fails, with that reader given the error string.
  // Everything goes into a local record, so a failed load leaves the element's geometry alone.
  if (!PointFromJson(geometry, "center", &ellipse.center, error) ||
      !DirectionFromJson(geometry, "orientation", AngleRange::kAxis, &ellipse.majorAxis, error) ||
      !RadiusFromJson(geometry, "primaryRadius", &ellipse.majorRadius, error) ||
      !RadiusFromJson(geometry, "secondaryRadius", &ellipse.minorRadius, error) ||
      !SenseFromJson(geometry, &ellipse.sense, error)) {
    return false;
  }
  ellipse_ = ellipse;
  return true;
}

HRESULT EllipseElement::GetCenter(double* x, double* y) { return GivePoint2d(ellipse_.center, x, y); }

HRESULT EllipseElement::SetCenter(double x, double y) { return TakePoint2d(x, y, &ellipse_.center); }

HRESULT EllipseElement::GetPrimaryRadius(double* radius) { return GiveValue(ellipse_.majorRadius, radius); }

HRESULT EllipseElement::SetPrimaryRadius(double radius) { return TakeRadius(radius, &ellipse_.majorRadius); }

HRESULT EllipseElement::GetSecondaryRadius(double* radius) { return GiveValue(ellipse_.minorRadius, radius); }

HRESULT EllipseElement::SetSecondaryRadius(double radius) { return TakeRadius(radius, &ellipse_.minorRadius); }

HRESULT EllipseElement::GetOrientation(double* angle) { return GiveValue(AxisAngle(ellipse_.majorAxis), angle); }

HRESULT EllipseElement::SetOrientation(double angle) { return TakeOrientation(angle, &ellipse_.majorAxis); }

HRESULT EllipseElement::GetPerimeter(double* length) {
  if (length == nullptr) return E_POINTER;
  // An ellipse's perimeter has no elementary closed formula, so the length comes from the general
  // curve routine, run on a local copy of the record.
  Ellipse2d record = ellipse_;
  const TypedCurve2d curve{&record, kCurveKindEllipse};
  return GetLengthTypedCurve2d(&curve, length) == 0 ? S_OK : E_FAIL;
}

HRESULT EllipseElement::GetArea(double* area) {
  return GiveValue(std::numbers::pi * ellipse_.majorRadius * ellipse_.minorRadius, area);
}

HRESULT EllipseElement::GetCurve(Ellipse2d* ellipse) { return GiveRecord(ellipse_, ellipse); }

HRESULT EllipseElement::SetCurve(const Ellipse2d* ellipse) {
  if (ellipse == nullptr) return E_POINTER;
  // Both checks come before the assignment, so a rejected record changes nothing; null and an
  // invalid record get different error codes.
  if (!IsValidEllipseRecord(*ellipse)) return E_INVALIDARG;
  ellipse_ = *ellipse;
  return S_OK;
}

}  // namespace host

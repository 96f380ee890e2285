// Geometry, key points and file form of the circular arc element.
#include "host/elements/arc_element.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/ellipse2d.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

enum ArcKeyPoint { kCenter = 0, kStart = 1, kEnd = 2, kMiddle = 3 };

// The same arc with its first axis along +x, its radii exactly equal and
// its angles in their ranges.
Arc2d Circular(Arc2d arc) {
  arc.startAngle = NormalizeAngle2d(arc.startAngle + AxisAngle(arc.majorAxis));
  arc.majorAxis = UnitVector2d{1.0, 0.0};
  arc.minorRadius = arc.majorRadius;
  arc.sweepAngle = std::min(arc.sweepAngle, 2.0 * std::numbers::pi);
  return arc;
}

Point2d PointAt(const Arc2d& arc, double ratio) {
  Point2d point{};
  EvaluateArc2d(&arc, ratio, &point);
  return point;
}

}  // namespace

std::vector<OwnedCurve> ArcElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(arc_, kCurveKindArc));
  return curves;
}

std::vector<KeyPoint> ArcElement::KeyPoints() const {
  return {{arc_.center, kKeyPointOrdinary, 0.0},
          {PointAt(arc_, 0.0), kKeyPointOrdinary, 0.0},
          {PointAt(arc_, 1.0), kKeyPointOrdinary, 1.0},
          {PointAt(arc_, 0.5), kKeyPointOrdinary, 0.5}};
}

HRESULT ArcElement::MoveKeyPoint(int index, Point2d to) {
  Arc2d moved = arc_;
  switch (index) {
    case kCenter:
      moved.center = to;
      break;
    case kStart:
    case kEnd:
      if (!MoveArcEnd(&moved, index == kStart, to)) return ZE_KEYPOINT_REFUSED;
      break;
    case kMiddle:
      if (CreateArc2dThroughPoints(&moved, PointAt(arc_, 0.0), PointAt(arc_, 1.0), to) != 0) {
        return ZE_KEYPOINT_REFUSED;
      }
      break;
    default:
      return E_INVALIDARG;
  }
  moved = Circular(moved);
  if (!IsValidArcRecord(moved)) return ZE_KEYPOINT_REFUSED;
  arc_ = moved;
  return S_OK;
}

void ArcElement::ApplyTransform(const Matrix2d& matrix) { arc_ = Circular(TransformArcRecord(matrix, arc_)); }

nlohmann::json ArcElement::SaveGeometry() const {
  return {{"center", PointToJson(arc_.center)},
          {"radius", arc_.majorRadius},
          {"startAngle", arc_.startAngle},
          {"sweepAngle", arc_.sweepAngle},
          {"sense", SenseToJson(arc_.sense)}};
}

bool ArcElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  Arc2d arc{};
  if (!PointFromJson(geometry, "center", &arc.center, error) ||
      !RadiusFromJson(geometry, "radius", &arc.majorRadius, error) ||
      !NumberFromJson(geometry, "startAngle", &arc.startAngle, error) ||
      !SweepFromJson(geometry, "sweepAngle", &arc.sweepAngle, error) || !SenseFromJson(geometry, &arc.sense, error)) {
    return false;
  }
  arc.majorAxis = UnitVector2d{1.0, 0.0};
  arc_ = Circular(arc);
  return true;
}

HRESULT ArcElement::GetCenter(double* x, double* y) { return GivePoint2d(arc_.center, x, y); }

HRESULT ArcElement::SetCenter(double x, double y) {
  const Point2d center{x, y};
  if (!IsFinitePoint2d(center)) return E_INVALIDARG;
  arc_.center = center;
  return S_OK;
}

HRESULT ArcElement::GetRadius(double* radius) { return GiveValue(arc_.majorRadius, radius); }

HRESULT ArcElement::SetRadius(double radius) {
  if (!IsValidRadius(radius)) return E_INVALIDARG;
  arc_.majorRadius = arc_.minorRadius = radius;
  return S_OK;
}

HRESULT ArcElement::GetStartAngle(double* angle) { return GiveValue(arc_.startAngle, angle); }

HRESULT ArcElement::SetStartAngle(double angle) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  arc_.startAngle = NormalizeAngle2d(angle);
  return S_OK;
}

HRESULT ArcElement::GetSweepAngle(double* angle) { return GiveValue(arc_.sweepAngle, angle); }

HRESULT ArcElement::SetSweepAngle(double angle) {
  if (!IsValidSweep(angle)) return E_INVALIDARG;
  arc_.sweepAngle = std::min(angle, 2.0 * std::numbers::pi);
  return S_OK;
}

HRESULT ArcElement::GetStartPoint(double* x, double* y) { return GivePoint2d(PointAt(arc_, 0.0), x, y); }

HRESULT ArcElement::GetEndPoint(double* x, double* y) { return GivePoint2d(PointAt(arc_, 1.0), x, y); }

HRESULT ArcElement::SlideEnd(bool start, double x, double y) {
  if (!IsFinitePoint2d({x, y}) || !SlideArcEnd(&arc_, start, {x, y})) return E_INVALIDARG;
  return S_OK;
}

HRESULT ArcElement::GetCurve(Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  *arc = arc_;
  return S_OK;
}

HRESULT ArcElement::SetCurve(const Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  if (!IsValidArcRecord(*arc) || std::fabs(arc->majorRadius - arc->minorRadius) >= GetDistanceTolerance()) {
    return E_INVALIDARG;
  }
  arc_ = Circular(*arc);
  return S_OK;
}

}  // namespace host

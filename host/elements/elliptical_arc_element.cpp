// Geometry, key points and file form of the elliptical arc element.
#include "host/elements/elliptical_arc_element.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/ellipse2d.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"

namespace host {
namespace {

enum EllipticalArcKeyPoint { kCenter = 0, kStart = 1, kEnd = 2, kMiddle = 3 };

// The same arc with its angles in their ranges.
Arc2d Normalized(Arc2d arc) {
  arc.startAngle = NormalizeAngle2d(arc.startAngle);
  arc.sweepAngle = std::min(arc.sweepAngle, 2.0 * std::numbers::pi);
  return arc;
}

Point2d PointAt(const Arc2d& arc, double ratio) {
  Point2d point{};
  EvaluateArc2d(&arc, ratio, &point);
  return point;
}

Point2d MiddleByLength(const Arc2d& arc) {
  Point2d point{};
  GetPointOnArc2dAtRatio(&arc, 0.5, &point);
  return point;
}

}  // namespace

std::vector<OwnedCurve> EllipticalArcElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(arc_, kCurveKindArc));
  return curves;
}

std::vector<KeyPoint> EllipticalArcElement::KeyPoints() const {
  return {{arc_.center, kKeyPointOrdinary, 0.0},
          {PointAt(arc_, 0.0), kKeyPointOrdinary, 0.0},
          {PointAt(arc_, 1.0), kKeyPointOrdinary, 1.0},
          {MiddleByLength(arc_), kKeyPointOrdinary, 0.5}};
}

HRESULT EllipticalArcElement::MoveKeyPoint(int index, Point2d to) {
  Arc2d moved = arc_;
  switch (index) {
    case kCenter:
      moved.center = to;
      break;
    case kStart:
    case kEnd:
      if (!MoveArcEnd(&moved, index == kStart, to)) return ZE_KEYPOINT_REFUSED;
      break;
    case kMiddle: {
      Matrix2d similarity{};
      if (!MakeSimilarityMatrix2d(arc_.center, MiddleByLength(arc_), to, &similarity)) return ZE_KEYPOINT_REFUSED;
      moved = TransformArcRecord(similarity, arc_);
      break;
    }
    default:
      return E_INVALIDARG;
  }
  moved = Normalized(moved);
  if (!IsValidArcRecord(moved)) return ZE_KEYPOINT_REFUSED;
  arc_ = moved;
  return S_OK;
}

void EllipticalArcElement::ApplyTransform(const Matrix2d& matrix) {
  arc_ = Normalized(TransformArcRecord(matrix, arc_));
}

nlohmann::json EllipticalArcElement::SaveGeometry() const {
  return {{"center", PointToJson(arc_.center)}, {"orientation", AxisAngle(arc_.majorAxis)},
          {"primaryRadius", arc_.majorRadius},  {"secondaryRadius", arc_.minorRadius},
          {"startAngle", arc_.startAngle},      {"sweepAngle", arc_.sweepAngle},
          {"sense", SenseToJson(arc_.sense)}};
}

bool EllipticalArcElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  Arc2d arc{};
  double orientation = 0.0;
  if (!PointFromJson(geometry, "center", &arc.center, error) ||
      !NumberFromJson(geometry, "orientation", &orientation, error) ||
      !RadiusFromJson(geometry, "primaryRadius", &arc.majorRadius, error) ||
      !RadiusFromJson(geometry, "secondaryRadius", &arc.minorRadius, error) ||
      !NumberFromJson(geometry, "startAngle", &arc.startAngle, error) ||
      !SweepFromJson(geometry, "sweepAngle", &arc.sweepAngle, error) || !SenseFromJson(geometry, &arc.sense, error)) {
    return false;
  }
  arc.majorAxis = CreateUnitVector2dFromAngle(orientation);
  arc_ = Normalized(arc);
  return true;
}

HRESULT EllipticalArcElement::SetGeometry(const Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  if (!IsValidArcRecord(*arc)) return E_INVALIDARG;
  arc_ = Normalized(*arc);
  return S_OK;
}

HRESULT EllipticalArcElement::GetStartPoint(double* x, double* y) { return GivePoint2d(PointAt(arc_, 0.0), x, y); }

HRESULT EllipticalArcElement::GetEndPoint(double* x, double* y) { return GivePoint2d(PointAt(arc_, 1.0), x, y); }

HRESULT EllipticalArcElement::SlideEnd(bool start, double x, double y) {
  if (!IsFinitePoint2d({x, y}) || !SlideArcEnd(&arc_, start, {x, y})) return E_INVALIDARG;
  return S_OK;
}

HRESULT EllipticalArcElement::GetCenter(double* x, double* y) { return GivePoint2d(arc_.center, x, y); }

HRESULT EllipticalArcElement::SetCenter(double x, double y) {
  const Point2d center{x, y};
  if (!IsFinitePoint2d(center)) return E_INVALIDARG;
  arc_.center = center;
  return S_OK;
}

HRESULT EllipticalArcElement::GetOrientation(double* angle) { return GiveValue(AxisAngle(arc_.majorAxis), angle); }

HRESULT EllipticalArcElement::SetOrientation(double angle) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  arc_.majorAxis = CreateUnitVector2dFromAngle(angle);
  return S_OK;
}

HRESULT EllipticalArcElement::GetStartAngle(double* angle) { return GiveValue(arc_.startAngle, angle); }

HRESULT EllipticalArcElement::SetStartAngle(double angle) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  arc_.startAngle = NormalizeAngle2d(angle);
  return S_OK;
}

HRESULT EllipticalArcElement::GetSweepAngle(double* angle) { return GiveValue(arc_.sweepAngle, angle); }

HRESULT EllipticalArcElement::SetSweepAngle(double angle) {
  if (!IsValidSweep(angle)) return E_INVALIDARG;
  arc_.sweepAngle = std::min(angle, 2.0 * std::numbers::pi);
  return S_OK;
}

HRESULT EllipticalArcElement::GetPrimaryRadius(double* radius) { return GiveValue(arc_.majorRadius, radius); }

HRESULT EllipticalArcElement::SetPrimaryRadius(double radius) {
  if (!IsValidRadius(radius)) return E_INVALIDARG;
  arc_.majorRadius = radius;
  return S_OK;
}

HRESULT EllipticalArcElement::GetSecondaryRadius(double* radius) { return GiveValue(arc_.minorRadius, radius); }

HRESULT EllipticalArcElement::SetSecondaryRadius(double radius) {
  if (!IsValidRadius(radius)) return E_INVALIDARG;
  arc_.minorRadius = radius;
  return S_OK;
}

HRESULT EllipticalArcElement::GetCurve(Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  *arc = arc_;
  return S_OK;
}

}  // namespace host

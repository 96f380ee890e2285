// Geometry, refits and file form of the fillet element.
#include "host/elements/fillet_element.h"

#include <cmath>

#include "host/elements/arc_key_points.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/fillet_fit.h"
#include "host/elements/geometry_json.h"
#include "host/elements/iz_key_points.h"
#include "host/vecmath/tolerance.h"

namespace host {

std::vector<OwnedCurve> FilletElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(arc_, kCurveKindArc));
  return curves;
}

// The fillet arc is circular, so halfway by angle and halfway by length are the same point and the
// mid point needs no separate length computation.
std::vector<KeyPoint> FilletElement::KeyPoints() const { return ArcKeyPoints(arc_, ArcPointAtRatio(arc_, 0.5)); }

HRESULT FilletElement::MoveKeyPoint(int index, Point2d) {
  // A real key point is refused because it follows the legs, while an index beyond the list is a
  // bad argument. Taking the count from KeyPoints keeps the two in step.
  if (index < 0 || index >= static_cast<int>(KeyPoints().size())) return E_INVALIDARG;
  return ZE_KEYPOINT_REFUSED;
}

void FilletElement::ApplyTransform(const Matrix2d& matrix) {
  // The radius is read from the arc after it is transformed, so a scale by 2 turns radius 1 into
  // 2. The corner goes through the same matrix, so that the next refit still looks for the fillet
  // in the same place.
  arc_ = TransformArcRecord(matrix, arc_);
  pick_ = TransformPoint2d(matrix, pick_);
  radius_ = arc_.majorRadius;
}

nlohmann::json FilletElement::SaveGeometry() const {
  // One radius is written for the circle, and the corner is the stored pick point. LoadGeometry
  // rebuilds the rest from these.
  return {{"center", PointToJson(arc_.center)},
          {"axis", DirectionToJson(arc_.majorAxis, AngleRange::kAxis)},
          {"radius", arc_.majorRadius},
          {"startAngle", arc_.startAngle},
          {"sweepAngle", arc_.sweepAngle},
          {"sense", SenseToJson(arc_.sense)},
          {"corner", PointToJson(pick_)},
          {"legs", legs_.Save()}};
}

bool FilletElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  Arc2d arc{};
  Point2d corner{};
  // The legs are read last because they load straight into the member, while the other fields go
  // to locals: a fault in an earlier field leaves the element's legs untouched.
  if (!PointFromJson(geometry, "center", &arc.center, error) || !DirectionFromJson(geometry, "axis", AngleRange::kAxis, &arc.majorAxis, error) ||
      !RadiusFromJson(geometry, "radius", &arc.majorRadius, error) ||
      !NumberFromJson(geometry, "startAngle", &arc.startAngle, error) ||
      !SweepFromJson(geometry, "sweepAngle", &arc.sweepAngle, error) || !SenseFromJson(geometry, &arc.sense, error) ||
      !PointFromJson(geometry, "corner", &corner, error) || !legs_.Load(geometry, error)) {
    return false;
  }
  // The file holds a single radius, so the second one is set from it to make the record a circle.
  arc.minorRadius = arc.majorRadius;
  arc_ = arc;
  radius_ = arc.majorRadius;
  pick_ = corner;
  return true;
}

HRESULT FilletElement::GetRadius(double* radius) { return GiveValue(radius_, radius); }

HRESULT FilletElement::GetLegs(IUnknown** first, IUnknown** second) {
  return legs_.Give(first, second, *this);
}

HRESULT FilletElement::GetArc(Arc2d* arc) { return GiveRecord(arc_, arc); }

HRESULT FilletElement::SetArc(const Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  // Radii that differ by the distance tolerance or more make the arc elliptical, which a fillet
  // cannot be. The legs are neither cut nor replaced by this call.
  if (!IsValidArcRecord(*arc) || std::fabs(arc->majorRadius - arc->minorRadius) >= GetDistanceTolerance()) {
    return E_INVALIDARG;
  }
  arc_ = *arc;
  radius_ = arc->majorRadius;
  pick_ = arc->center;
  return S_OK;
}

// SetRadius comes here with the stored corner, and RefitThroughPoint with radius -1, which
// FitFillet takes as a request for the arc through the point.
HRESULT FilletElement::Refit(double radius, double x, double y) {
  IUnknown* first = legs_.Get(0, *this);
  IUnknown* second = legs_.Get(1, *this);
  if (first == nullptr || second == nullptr) return E_FAIL;  // a leg has left the document
  return Fit(first, second, radius, {x, y});
}

HRESULT FilletElement::Fit(IUnknown* first, IUnknown* second, double radius, Point2d pick) {
  if (!std::isfinite(radius) || !IsFinitePoint2d(pick)) return E_INVALIDARG;
  FilletFit fit{};
  // The test is against S_OK and not FAILED, because S_FALSE, the answer for a pair with no
  // fillet, counts as success in COM. It returns before any leg is cut.
  if (const HRESULT result = FitFillet(first, second, radius, pick, &fit); result != S_OK) return result;
  for (const LegTrim& trim : fit.trims) {
    if (const HRESULT result = ApplyLegTrim(trim); FAILED(result)) return result;
  }
  // The new legs and arc are recorded only once both trims have been applied.
  legs_.Set(first, second);
  Take(fit);
  return S_OK;
}

// Solves again with the stored radius and corner but leaves the trims unused, so the legs are not
// cut here. If a leg is gone or no fillet fits, the last arc stays.
HRESULT FilletElement::FollowLegs() {
  IUnknown* first = legs_.Get(0, *this);
  IUnknown* second = legs_.Get(1, *this);
  if (first == nullptr || second == nullptr) return S_FALSE;
  FilletFit fit{};
  const HRESULT result = FitFillet(first, second, radius_, pick_, &fit);
  if (result == S_OK) Take(fit);
  return result;
}

void FilletElement::Take(const FilletFit& fit) {
  arc_ = fit.arc;
  // The fitted radius replaces the one asked for, so after a fit through a point the element holds
  // a real radius and not -1, and FollowLegs can refit with it.
  radius_ = fit.radius;
  pick_ = arc_.center;
}

}  // namespace host

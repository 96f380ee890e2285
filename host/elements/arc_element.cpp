// Geometry, key points and file form of the circular arc element.
#include "host/elements/arc_element.h"

#include <cmath>

#include "host/curves2d/ellipse2d.h"
#include "host/elements/arc_key_points.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// The same arc with its first axis along +x, its radii exactly equal and
// its angles in their ranges.
Arc2d Circular(Arc2d arc) {
  // The start angle counts from the first axis, so the axis's own angle must be added before the
  // axis is reset. An axis along +y with start 0 becomes an axis along +x with start pi/2. The sum
  // may leave the angle range, hence the normalising at the end.
  arc.startAngle += AxisAngle(arc.majorAxis);
  arc.majorAxis = UnitVector2d{1.0, 0.0};
  arc.minorRadius = arc.majorRadius;
  return NormalizeArcAngles(arc);
}

// The mid point bends the arc through it with both ends kept.
bool BendThrough(Arc2d* arc, Point2d to) {
  // Both ends are worked out from the old arc before the call overwrites it.
  return CreateArc2dThroughPoints(arc, ArcPointAtRatio(*arc, 0.0), ArcPointAtRatio(*arc, 1.0), to) == 0;
}

}  // namespace

std::vector<OwnedCurve> ArcElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(arc_, kCurveKindArc));
  return curves;
}

// Located and drawn in great numbers: the visit copies no curve to the heap.
void ArcElement::VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const {
  // The curve points into this stack copy, so a visitor must not keep the pointer after it
  // returns.
  Arc2d record = arc_;
  visit(TypedCurve2d{&record, kCurveKindArc});
}

std::vector<KeyPoint> ArcElement::KeyPoints() const { return ArcKeyPoints(arc_, ArcPointAtRatio(arc_, 0.5)); }

HRESULT ArcElement::MoveKeyPoint(int index, Point2d to) {
  return MoveArcKeyPoint(&arc_, index, to, BendThrough, Circular);
}

// A matrix that scales unevenly still leaves a circle: Circular copies the major radius over the
// minor, so radii 2 and 1 become 2 and 2.
void ArcElement::ApplyTransform(const Matrix2d& matrix) { arc_ = Circular(TransformArcRecord(matrix, arc_)); }

// One radius and no axis are enough, since the record is kept circular with its axis along +x.
void ArcElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("center", arc_.center);
  geometry.SetValue("radius") = arc_.majorRadius;
  geometry.SetValue("startAngle") = arc_.startAngle;
  geometry.SetValue("sweepAngle") = arc_.sweepAngle;
  geometry.SetValue("sense") = SenseToJson(arc_.sense);
}

// Reads into a local record and stops at the first bad field, so a failed load leaves the element
// unchanged.
bool ArcElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  Arc2d arc{};
  if (!PointFromJson(geometry, "center", &arc.center, error) ||
      !RadiusFromJson(geometry, "radius", &arc.majorRadius, error) ||
      !NumberFromJson(geometry, "startAngle", &arc.startAngle, error) ||
      !SweepFromJson(geometry, "sweepAngle", &arc.sweepAngle, error) || !SenseFromJson(geometry, &arc.sense, error)) {
    return false;
  }
  arc.majorAxis = UnitVector2d{1.0, 0.0};
  // Also fills in the minor radius, which the file does not carry.
  arc_ = Circular(arc);
  return true;
}

HRESULT ArcElement::GetCenter(double* x, double* y) { return GivePoint2d(arc_.center, x, y); }

HRESULT ArcElement::SetCenter(double x, double y) { return TakePoint2d(x, y, &arc_.center); }

HRESULT ArcElement::GetRadius(double* radius) { return GiveValue(arc_.majorRadius, radius); }

HRESULT ArcElement::SetRadius(double radius) {
  if (!IsValidRadius(radius)) return E_INVALIDARG;
  // Both radii change together; setting one alone would make the arc elliptical.
  arc_.majorRadius = arc_.minorRadius = radius;
  return S_OK;
}

HRESULT ArcElement::GetStartAngle(double* angle) { return GiveValue(arc_.startAngle, angle); }

HRESULT ArcElement::SetStartAngle(double angle) { return TakeStartAngle(angle, &arc_.startAngle); }

HRESULT ArcElement::GetSweepAngle(double* angle) { return GiveValue(arc_.sweepAngle, angle); }

HRESULT ArcElement::SetSweepAngle(double angle) { return TakeSweep(angle, &arc_.sweepAngle); }

HRESULT ArcElement::GetStartPoint(double* x, double* y) { return GivePoint2d(ArcPointAtRatio(arc_, 0.0), x, y); }

HRESULT ArcElement::GetEndPoint(double* x, double* y) { return GivePoint2d(ArcPointAtRatio(arc_, 1.0), x, y); }

HRESULT ArcElement::SlideEnd(bool start, double x, double y) {
  // Setting an end uses SlideArcEnd, not the MoveArcEnd that dragging a key point uses. A refused
  // point gives E_INVALIDARG.
  return SlideArcEnd(&arc_, start, {x, y}) ? S_OK : E_INVALIDARG;
}

HRESULT ArcElement::GetCurve(Arc2d* arc) { return GiveRecord(arc_, arc); }

HRESULT ArcElement::SetCurve(const Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  // Radii that differ by less than the distance tolerance pass as a circle, and Circular then
  // keeps the major one; a difference equal to the tolerance is refused.
  if (!IsValidArcRecord(*arc) || std::fabs(arc->majorRadius - arc->minorRadius) >= GetDistanceTolerance()) {
    return E_INVALIDARG;
  }
  arc_ = Circular(*arc);
  return S_OK;
}

}  // namespace host

// Geometry, key points and file form of the elliptical arc element.
#include "host/elements/elliptical_arc_element.h"

#include "host/curves2d/ellipse2d.h"
#include "host/elements/arc_key_points.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"

namespace host {
namespace {

// Half the length is not half the sweep when the radii differ. On the starting arc, radii 2 and 1
// over a quarter turn, the point at half the sweep is only about 0.97 along a length of about
// 2.42, so the mid point lies nearer the end.
Point2d MiddleByLength(const Arc2d& arc) {
  Point2d point{};
  GetPointOnArc2dAtRatio(&arc, 0.5, &point);
  return point;
}

// The mid point turns and scales the arc about the centre.
bool TurnAndScaleToward(Arc2d* arc, Point2d to) {
  Matrix2d similarity{};
  // The mid point is taken from the arc before it changes, and the matrix carries it onto the
  // target with the centre fixed. On failure the arc has not been written to.
  if (!MakeSimilarityMatrix2d(arc->center, MiddleByLength(*arc), to, &similarity)) return false;
  *arc = TransformArcRecord(similarity, *arc);
  return true;
}

}  // namespace

std::vector<OwnedCurve> EllipticalArcElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(arc_, kCurveKindArc));
  return curves;
}

// The mid point shown here is the same one TurnAndScaleToward drags; if the two were computed
// differently, the arc would jump when its mid point is picked up.
std::vector<KeyPoint> EllipticalArcElement::KeyPoints() const { return ArcKeyPoints(arc_, MiddleByLength(arc_)); }

HRESULT EllipticalArcElement::MoveKeyPoint(int index, Point2d to) {
  // The shared arc code gets two functions from this class: how a mid point move changes the arc,
  // and how the angles are brought to normal form.
  return MoveArcKeyPoint(&arc_, index, to, TurnAndScaleToward, NormalizeArcAngles);
}

void EllipticalArcElement::ApplyTransform(const Matrix2d& matrix) {
  // A transform can leave the angles out of normal form, so the result is normalised before it is
  // stored, as it is in LoadGeometryFields and SetGeometry.
  arc_ = NormalizeArcAngles(TransformArcRecord(matrix, arc_));
}

void EllipticalArcElement::SaveGeometryFields(GeometryFields& geometry) const {
  // These names are read back by LoadGeometryFields. The end points are not saved, since they
  // follow from the centre, axis, radii, angles and sense.
  geometry.SetPoint("center", arc_.center);
  geometry.SetValue("orientation") = DirectionToJson(arc_.majorAxis, AngleRange::kAxis);
  geometry.SetValue("primaryRadius") = arc_.majorRadius;
  geometry.SetValue("secondaryRadius") = arc_.minorRadius;
  geometry.SetValue("startAngle") = arc_.startAngle;
  geometry.SetValue("sweepAngle") = arc_.sweepAngle;
  geometry.SetValue("sense") = SenseToJson(arc_.sense);
}

bool EllipticalArcElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  Arc2d arc{};
  // Reading stops at the first bad field, and the local record is dropped, so the element keeps
  // its arc when a load fails.
  if (!PointFromJson(geometry, "center", &arc.center, error) ||
      !DirectionFromJson(geometry, "orientation", AngleRange::kAxis, &arc.majorAxis, error) ||
      !RadiusFromJson(geometry, "primaryRadius", &arc.majorRadius, error) ||
      !RadiusFromJson(geometry, "secondaryRadius", &arc.minorRadius, error) ||
      !NumberFromJson(geometry, "startAngle", &arc.startAngle, error) ||
      !SweepFromJson(geometry, "sweepAngle", &arc.sweepAngle, error) || !SenseFromJson(geometry, &arc.sense, error)) {
    return false;
  }
  // The start angle is read as a plain number, so a loaded arc is normalised here just like one
  // given through SetGeometry.
  arc_ = NormalizeArcAngles(arc);
  return true;
}

HRESULT EllipticalArcElement::SetGeometry(const Arc2d* arc) {
  if (arc == nullptr) return E_POINTER;
  // Validity is checked on the caller's record, before normalising, and a rejected record leaves
  // the arc as it was.
  if (!IsValidArcRecord(*arc)) return E_INVALIDARG;
  arc_ = NormalizeArcAngles(*arc);
  return S_OK;
}

HRESULT EllipticalArcElement::GetStartPoint(double* x, double* y) {
  // Ratio 0 is the start of the arc and 1 its end. The point is computed from the record at each
  // call, so it follows changes to the centre, axis, radii and angles.
  return GivePoint2d(ArcPointAtRatio(arc_, 0.0), x, y);
}

HRESULT EllipticalArcElement::GetEndPoint(double* x, double* y) {
  return GivePoint2d(ArcPointAtRatio(arc_, 1.0), x, y);
}

// The flag picks the end: SetStartPoint passes true and SetEndPoint false. A slide the arc code
// turns down is reported as an invalid argument.
HRESULT EllipticalArcElement::SlideEnd(bool start, double x, double y) {
  return SlideArcEnd(&arc_, start, {x, y}) ? S_OK : E_INVALIDARG;
}

HRESULT EllipticalArcElement::GetCenter(double* x, double* y) { return GivePoint2d(arc_.center, x, y); }

HRESULT EllipticalArcElement::SetCenter(double x, double y) { return TakePoint2d(x, y, &arc_.center); }

HRESULT EllipticalArcElement::GetOrientation(double* angle) { return GiveValue(AxisAngle(arc_.majorAxis), angle); }

HRESULT EllipticalArcElement::SetOrientation(double angle) { return TakeOrientation(angle, &arc_.majorAxis); }

HRESULT EllipticalArcElement::GetStartAngle(double* angle) { return GiveValue(arc_.startAngle, angle); }

// Only the start angle is passed on, so the sweep is kept and the end turns along with the start:
// from start 0 and sweep pi/2, a new start of pi/2 puts the end at pi.
HRESULT EllipticalArcElement::SetStartAngle(double angle) { return TakeStartAngle(angle, &arc_.startAngle); }

HRESULT EllipticalArcElement::GetSweepAngle(double* angle) { return GiveValue(arc_.sweepAngle, angle); }

// The start angle is not touched, so a new sweep moves only the end point.
HRESULT EllipticalArcElement::SetSweepAngle(double angle) { return TakeSweep(angle, &arc_.sweepAngle); }

HRESULT EllipticalArcElement::GetPrimaryRadius(double* radius) { return GiveValue(arc_.majorRadius, radius); }

HRESULT EllipticalArcElement::SetPrimaryRadius(double radius) { return TakeRadius(radius, &arc_.majorRadius); }

HRESULT EllipticalArcElement::GetSecondaryRadius(double* radius) { return GiveValue(arc_.minorRadius, radius); }

HRESULT EllipticalArcElement::SetSecondaryRadius(double radius) { return TakeRadius(radius, &arc_.minorRadius); }

HRESULT EllipticalArcElement::GetCurve(Arc2d* arc) { return GiveRecord(arc_, arc); }

}  // namespace host

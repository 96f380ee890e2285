// Every measure is read from the element that aggregates the part, so the
// part keeps nothing of its own; each change is announced and recomputed.
#include "profiledata/holes/hole_circle_object.h"

#include <new>

#include "framework/document/assoc_helpers.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/iz_hole_circle2d.h"
#include "host/zassoc/recompute.h"

namespace profiledata {

// Answers a hole circle's position and circle measures from the aggregating element, reached
// through Controlling() on every call. The position goes through IZHoleCircle2d, while the centre,
// radius and other measures go through IZCircleGeometry2d and share ReadCircle. Both setters
// announce the interface they change, write the geometry back and then recompute the associations.
AutomationObject* HoleCircleObject::Make(IUnknown* outer) { return new (std::nothrow) HoleCircleObject(outer); }

HRESULT HoleCircleObject::Initialize() {
  return AttachDispatch(kHoleCircleObjectDispatch, static_cast<IZHoleCircleObject*>(this));
}

// A null answer is no error yet: AnswerInner then asks the dispatch part attached in Initialize.
// The casts pick the right base, since each interface part has its own vtable.
IUnknown* HoleCircleObject::CustomPart(REFIID riid) {
  if (riid == IZHoleCircleObject::iid) return static_cast<IZHoleCircleObject*>(this);
  if (riid == IZCircle2d::iid) return static_cast<IZCircle2d*>(this);
  return nullptr;
}

// Both outputs are written together after the read succeeds, so a failure leaves them as they
// were.
HRESULT HoleCircleObject::GetPosition(double* x, double* y) {
  if (x == nullptr || y == nullptr) return E_POINTER;
  const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(Controlling());
  if (!holeCircle) return E_NOINTERFACE;
  HoleCircleData data{};
  if (const HRESULT result = holeCircle->GetGeometry(&data); FAILED(result)) return result;
  *x = data.centerX;
  *y = data.centerY;
  return S_OK;
}

HRESULT HoleCircleObject::SetPosition(double x, double y) {
  const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(Controlling());
  if (!holeCircle) return E_NOINTERFACE;
  // The hole circle's own interface is what changes (decision 6: it is no ellipse).
  HRESULT result = NotifyAssocInterfaceChanged(Controlling(), &IZHoleCircle2d::iid);
  if (FAILED(result)) return result;
  // The whole geometry is read first because SetGeometry takes all of it; only the centre is
  // replaced, so the sizes go back unchanged.
  HoleCircleData data{};
  if (result = holeCircle->GetGeometry(&data); FAILED(result)) return result;
  data.centerX = x;
  data.centerY = y;
  if (result = holeCircle->SetGeometry(&data); FAILED(result)) return result;
  return RecomputeAssociations();
}

// Every circle getter passes through here, and so does SetCenter, so an element whose ellipse
// fails the validity check answers E_FAIL before anything is computed or written.
HRESULT HoleCircleObject::ReadCircle(Ellipse2d* circle) {
  const auto geometry = host::QueryPtr<IZCircleGeometry2d>(Controlling());
  if (!geometry) return E_NOINTERFACE;
  if (const HRESULT result = geometry->GetGeometry(circle); FAILED(result)) return result;
  return IsValidEllipse2d(circle) ? S_OK : E_FAIL;
}

// Shared by the four measures that depend on the radius alone; *out is written only on success.
// For a radius of 0.01, GetDiameter gives 0.02, GetCircumference about 0.0628 and GetArea about
// 0.000314.
template <class Measure>
HRESULT HoleCircleObject::Measured(double* out, Measure measure) {
  if (out == nullptr) return E_POINTER;
  Ellipse2d circle{};
  if (const HRESULT result = ReadCircle(&circle); FAILED(result)) return result;
  *out = measure(GetRadiusEllipse2d(&circle));
  return S_OK;
}

HRESULT HoleCircleObject::GetRadius(double* radius) {
  return Measured(radius, [](double r) { return r; });
}

HRESULT HoleCircleObject::GetDiameter(double* diameter) {
  return Measured(diameter, [](double r) { return 2.0 * r; });
}

HRESULT HoleCircleObject::GetCircumference(double* length) {
  return Measured(length, [](double r) { return 6.283185307179586 * r; });
}

HRESULT HoleCircleObject::GetArea(double* area) {
  return Measured(area, [](double r) { return r * r * 3.141592653589793; });
}

HRESULT HoleCircleObject::GetCenter(double* x, double* y) {
  if (x == nullptr || y == nullptr) return E_POINTER;
  Ellipse2d circle{};
  if (const HRESULT result = ReadCircle(&circle); FAILED(result)) return result;
  const Point2d center = GetCenterEllipse2d(&circle);
  *x = center.x;
  *y = center.y;
  return S_OK;
}

// Unlike SetPosition, this announces IZCircleGeometry2d, the interface it writes through.
HRESULT HoleCircleObject::SetCenter(double x, double y) {
  const auto geometry = host::QueryPtr<IZCircleGeometry2d>(Controlling());
  if (!geometry) return E_NOINTERFACE;
  Ellipse2d circle{};
  // Reading comes before the announcement, so an unusable circle is refused without telling anyone
  // of a change. It also supplies the rest of the ellipse, which SetCenterEllipse2d needs in order
  // to move only the centre.
  if (const HRESULT result = ReadCircle(&circle); FAILED(result)) return result;
  HRESULT result = NotifyAssocInterfaceChanged(Controlling(), &IZCircleGeometry2d::iid);
  if (FAILED(result)) return result;
  SetCenterEllipse2d(&circle, {x, y});
  if (result = geometry->SetGeometry(&circle); FAILED(result)) return result;
  return RecomputeAssociations();
}

HRESULT HoleCircleObject::GetAxisPoint(double* x, double* y) {
  if (x == nullptr || y == nullptr) return E_POINTER;
  Ellipse2d circle{};
  if (const HRESULT result = ReadCircle(&circle); FAILED(result)) return result;
  Point2d point{};
  GetEllipse2dPoint(&circle, &point);
  *x = point.x;
  *y = point.y;
  return S_OK;
}

// Here the caller's own structure is the read buffer, so it may already be filled when the
// validity check answers E_FAIL.
HRESULT HoleCircleObject::GetCurve(Ellipse2d* circle) {
  if (circle == nullptr) return E_POINTER;
  return ReadCircle(circle);
}

}  // namespace profiledata

// The fillet's handle grabs and its re-fit through the dragged point.
#include "transform/fillet_hso.h"

#include "framework/command/catalogue_factory.h"
#include "host/curves2d/ellipse2d.h"

IMPLEMENT_DYNCREATE(HdlSvcObjectFillet2D, CornerHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectFillet2D, RUNTIME_CLASS(HdlSvcObjectFillet2D)};

constexpr LONG kCentre = 0;
// A grab on the arc away from the handles starts no drag.
constexpr LONG kNoDrag = 0;

}  // namespace

HdlSvcObjectFillet2D::HdlSvcObjectFillet2D()
    : CornerHSO(kFilletRefitPoint, IZFillet2dKind::iid,
                CornerCurveDistance<IZFillet2d, Arc2d, &IZFillet2d::GetArc>(kCurveKindArc)) {}

LONG HdlSvcObjectFillet2D::DragCodeOf(LONG keyPoint) const {
  if (keyPoint == kBodyHit) return kNoDrag;
  return keyPoint == kCentre ? kWholeElement : kFilletRefitPoint;
}

HRESULT HdlSvcObjectFillet2D::ReadCorner(IUnknown* element) {
  fillet_ = host::QueryPtr<IZFillet2d>(element);
  if (!fillet_) return E_NOINTERFACE;
  return GetFilletLegCurves(fillet_.Get(), &legs_);
}

void HdlSvcObjectFillet2D::ForgetHeld() {
  CornerHSO::ForgetHeld();
  fillet_.Reset();
}

HRESULT HdlSvcObjectFillet2D::RefitThrough(Point2d point) {
  if (!fillet_) return S_OK;
  Arc2d saved{};
  HRESULT result = fillet_->GetArc(&saved);
  if (FAILED(result)) return result;
  result = fillet_->RefitThroughPoint(point.x, point.y);
  if (FAILED(result) && result != E_FAIL) return result;
  if (result != S_OK) return S_OK;  // no fillet there: nothing changed
  Arc2d fitted{};
  result = fillet_->GetArc(&fitted);
  if (SUCCEEDED(result) && CheckFilletLegs(fitted, legs_) == 0) return S_OK;
  // Fitted again as it was, so the legs go back to its tangent points too.
  const Point2d center = GetCenterArc2d(&saved);
  const HRESULT back = fillet_->Refit(saved.majorRadius, center.x, center.y);
  return FAILED(result) ? result : back;
}

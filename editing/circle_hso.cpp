// The circle handle object: its handles and the bodies of the selected circles.
#include "editing/circle_hso.h"

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "host/elements/iz_circle2d.h"

// Circles are edited by the base class's drag, which is constructed with key point 1; only hit
// testing is supplied here.
IMPLEMENT_DYNCREATE(HdlSvcObjectCircle2D, KeyPointDragHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectCircle2D, RUNTIME_CLASS(HdlSvcObjectCircle2D)};

constexpr LONG kRadiusHandle = 1;

}  // namespace

HdlSvcObjectCircle2D::HdlSvcObjectCircle2D() : KeyPointDragHSO(kRadiusHandle, false) {}

HRESULT HdlSvcObjectCircle2D::HitTest(LONG x, LONG y, HandleHit* out) {
  // Where two circle bodies are equally near, the later one wins. The circle's curve is measured
  // in its Ellipse2d form.
  const BodyHitQuery query{&IZCircleGeometry2d::iid, EqualBodies::kLaterWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y,
                         DistanceToCurveOf<IZCircle2d, Ellipse2d>(kCurveKindEllipse), out);
}

// The point handle object: a hit near a selected point is a hit on its handle.
#include "editing/point_hso.h"

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "host/elements/iz_point2d.h"

// Registers the handle object for points and measures how far a pick lies from a point, leaving
// the choice between handle and body to HitHandleOrBody.
IMPLEMENT_DYNCREATE(HdlSvcObjectPoint2D, KeyPointDragHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectPoint2D, RUNTIME_CLASS(HdlSvcObjectPoint2D)};

constexpr LONG kPointHandle = 0;

}  // namespace

HdlSvcObjectPoint2D::HdlSvcObjectPoint2D() : KeyPointDragHSO(kPointHandle, true) {}

HRESULT HdlSvcObjectPoint2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZPointGeometry2d::iid, EqualBodies::kLaterWins, kPointHandle};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y, [](IUnknown* element, Point2d world, double* distance) {
    const auto point = host::QueryPtr<IZPoint2d>(element);
    if (!point) return E_NOINTERFACE;
    Point2d location{};
    const HRESULT read = point->GetPointLocation(&location);
    // The distance is the straight line in world units: a pick 3 across and 4 up from the point
    // gives 5. It is written only when the location could be read.
    if (SUCCEEDED(read)) *distance = GetLengthVector2d(CreateVector2d(location.x - world.x, location.y - world.y));
    return read;
  }, out);
}

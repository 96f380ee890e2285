// The smart frame handle object: the corner drags of the box handle objects,
// with the hits of the frame's outline.
#include "editing/smart_frame_hso.h"

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "host/elements/iz_smart_frame2d.h"

IMPLEMENT_DYNCREATE(HSOSmartFrame2D, BoxHandleHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HSOSmartFrame2D, RUNTIME_CLASS(HSOSmartFrame2D)};

constexpr LONG kLastCorner = 3;

}  // namespace

HSOSmartFrame2D::HSOSmartFrame2D() : BoxHandleHSO(kLastCorner) {}

HRESULT HSOSmartFrame2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZSmartFrame2d::iid, EqualBodies::kLaterWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y, [](IUnknown* element, Point2d world, double* distance) {
    const auto frame = host::QueryPtr<IZSmartFrame2d>(element);
    if (!frame) return E_NOINTERFACE;
    Box2d box{};
    const HRESULT read = frame->GetFrameBox(&box);
    if (FAILED(read)) return read;
    return DistanceToCurve(&box, kCurveKindBox, world, distance);
  }, out);
}

// The ellipse handle object: its hits and the relations each handle drag holds.
#include "editing/ellipse_hso.h"

#include <numbers>

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/solve/relation_type_codes.h"

// BeginDrag reads the ellipse as it stands at the press and picks what the drag must respect. The
// centre and the axis ends make the ellipse the helper's dynamic element, and an axis end normally
// adds a relation that holds the opposite end. The point between the axes gets a construction line
// from the centre instead.
IMPLEMENT_DYNCREATE(HdlSvcObjectEllipse2D, ConicHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectEllipse2D, RUNTIME_CLASS(HdlSvcObjectEllipse2D)};

constexpr LONG kCentre = 0;
constexpr LONG kBetweenAxes = 5;

// The ellipse angle of the point held across from axis end 1 to 4.
double HeldAngleAcross(LONG axisEnd) {
  // The table is indexed from 0, so axisEnd must be 1 to 4, which the caller ensures by sorting
  // out key points 0 and 5 first. End 2 reads entry 1, 3π/2, the point across from π/2.
  constexpr double kAngles[] = {std::numbers::pi, 3 * std::numbers::pi / 2, 0.0, std::numbers::pi / 2};
  return kAngles[axisEnd - 1];
}

}  // namespace

HdlSvcObjectEllipse2D::HdlSvcObjectEllipse2D() = default;

HRESULT HdlSvcObjectEllipse2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZEllipseGeometry2d::iid, EqualBodies::kLaterWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y,
                         DistanceToCurveOf<IZEllipse2d, Ellipse2d>(kCurveKindEllipse), out);
}

HRESULT HdlSvcObjectEllipse2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const HRESULT started = StartConicDrag(*grab, flags, x, y);
  if (started != S_OK || mode_ != kHandlesShown || grab->keyPoint < kCentre || grab->keyPoint > kBetweenAxes) {
    return started;
  }
  const auto ellipse = host::QueryPtr<IZEllipse2d>(grabbedElement_.Get());
  if (!ellipse) return E_NOINTERFACE;
  Ellipse2d curve{};
  HRESULT result = ellipse->GetCurve(&curve);
  if (FAILED(result)) return result;
  grabbedKeyPoint_ = grab->keyPoint;
  drivenKeyPoint_ = grab->keyPoint;
  if (grab->keyPoint == kBetweenAxes) {
    Point2d through{};
    // The angle π/4 lies midway between axis ends 1 and 2, at angles 0 and π/2, so the line runs
    // from the centre through the grabbed point.
    EvaluateEllipse2dAtAngle(&curve, std::numbers::pi / 4, &through);
    return HoldConstructionLine(GetCenterEllipse2d(&curve), through, kBetweenAxes);
  }
  result = helper_.SetDynamicElement(grabbedElement_.Get());
  // The centre has no opposite end to hold, and with Shift down the drag goes on without the
  // relation.
  if (FAILED(result) || grab->keyPoint == kCentre || (flags & kDragShift) != 0) return result;
  Point2d held{};
  // The held point comes from the curve read before any move, so it is where the opposite end
  // stood at the press.
  EvaluateEllipse2dAtAngle(&curve, HeldAngleAcross(grab->keyPoint), &held);
  LONG id = 0;
  return helper_.AddPointRelationOn(kRelationThroughPoint, grabbedElement_.Get(), kWholeElement, held.x, held.y, &id);
}

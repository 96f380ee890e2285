// The chamfer's handle grabs and its move through the dragged point.
#include "transform/chamfer_hso.h"

#include <cmath>

#include "framework/command/catalogue_factory.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"
#include "platform/win32/message_box.h"

IMPLEMENT_DYNCREATE(HdlSvcObjectChamfer2D, CornerHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectChamfer2D, RUNTIME_CLASS(HdlSvcObjectChamfer2D)};

}  // namespace

HdlSvcObjectChamfer2D::HdlSvcObjectChamfer2D()
    : CornerHSO(kChamferRefitPoint, IZChamfer2dKind::iid,
                CornerCurveDistance<IZChamfer2d, Line2d, &IZChamfer2d::GetLine>(kCurveKindLine)) {}

// Ends and body alike move the chamfer across the corner.
LONG HdlSvcObjectChamfer2D::DragCodeOf(LONG) const { return kChamferRefitPoint; }

HRESULT HdlSvcObjectChamfer2D::ReadCorner(IUnknown* element) {
  chamfer_ = host::QueryPtr<IZChamfer2d>(element);
  if (!chamfer_) return E_NOINTERFACE;
  HRESULT result = chamfer_->GetAngle(&angle_);
  if (SUCCEEDED(result)) result = chamfer_->GetCorner(&corner_.x, &corner_.y);
  if (SUCCEEDED(result)) result = GetChamferLegCurves(chamfer_.Get(), &legs_);
  return result;
}

void HdlSvcObjectChamfer2D::ForgetHeld() {
  CornerHSO::ForgetHeld();
  chamfer_.Reset();
}

HRESULT HdlSvcObjectChamfer2D::Restore(const Line2d& saved) {
  Point2d start{};
  Point2d end{};
  GetLine2dEndPoints(&saved, &start, &end);
  return chamfer_->RefitThroughPoint(start.x, start.y, angle_);
}

HRESULT HdlSvcObjectChamfer2D::RefitThrough(Point2d point) {
  if (!chamfer_) return S_OK;
  Line2d saved{};
  HRESULT result = chamfer_->GetLine(&saved);
  if (FAILED(result)) return result;
  if (IsEqualPoint2d(point, corner_)) {
    MessageBox(nullptr, "Zero Length Chamfer", "", MB_OK);
    return S_OK;
  }
  result = chamfer_->RefitThroughPoint(point.x, point.y, angle_);
  if (FAILED(result) && result != E_FAIL) return result;
  if (result != S_OK) return S_OK;  // no chamfer there: nothing changed
  Line2d fitted{};
  double angle = 0.0;
  result = chamfer_->GetLine(&fitted);
  if (SUCCEEDED(result)) result = chamfer_->GetAngle(&angle);
  if (FAILED(result)) return result;
  if (GetLengthLine2d(&fitted) <= GetDistanceTolerance()) {
    MessageBox(nullptr, "Zero Length Chamfer", "", MB_OK);
    return Restore(saved);
  }
  if (std::fabs(angle - angle_) > GetDistanceTolerance() || CheckChamferLengths(fitted, legs_) != 0) {
    return Restore(saved);
  }
  return S_OK;
}

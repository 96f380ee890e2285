// The line handle object: hits on the handles and bodies of the selected
// lines, and the end and body drags.
#include "editing/line_hso.h"

#include <cmath>

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "host/solve/relation_type_codes.h"

// Drags lines by an end or by the body. BeginDrag sets up what DragStep and Drop rely on: the
// grabbed key point, a fix relation on the opposite end and, with Shift, an angle relation. An end
// drag then locates and solves at the pointer, while a body drag moves the operands by the
// distance from the last view point. Drop commits an end drag's relationships, takes the angle
// relation away and resets the inference.
IMPLEMENT_DYNCREATE(HdlSvcObjectLine2D, HSOBase)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectLine2D, RUNTIME_CLASS(HdlSvcObjectLine2D)};

// Key point 0 is the start and 1 the end; kWholeElement, being -1, fails the test.
bool IsEnd(LONG keyPoint) { return keyPoint == 0 || keyPoint == 1; }

}  // namespace

HdlSvcObjectLine2D::HdlSvcObjectLine2D() = default;

HRESULT HdlSvcObjectLine2D::Activate(LONG flags) {
  const HRESULT result = HSOBase::Activate(flags);
  if (FAILED(result)) return result;
  return ResetDrag();
}

HRESULT HdlSvcObjectLine2D::OnViewChange(LONG, LONG, LONG) { return S_OK; }

HRESULT HdlSvcObjectLine2D::ResetDrag() {
  const HRESULT result = ResetDragState();
  if (SUCCEEDED(result)) angleRelationFlag_ = 0;
  return result;
}

HRESULT HdlSvcObjectLine2D::ReleaseOperandData() {
  grabbedElement_.Reset();
  return S_OK;
}

HRESULT HdlSvcObjectLine2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZLineGeometry2d::iid, EqualBodies::kFirstWins, kWholeElement};
  // Measures the body hit: the distance from the world point to the line's curve, written only
  // when the curve could be read.
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y, [](IUnknown* element, Point2d world, double* distance) {
    const auto line = host::QueryPtr<IZLine2d>(element);
    if (!line) return E_NOINTERFACE;
    Line2d curve{};
    const HRESULT read = line->GetCurve(&curve);
    if (SUCCEEDED(read)) *distance = GetDistancePointToLine2d(&curve, world);
    return read;
  }, out);
}

HRESULT HdlSvcObjectLine2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const int isOperand = FindOperand(grab->element);
  if (store_.count() == 0) return S_FALSE;
  // With the handles shown, the grab must name an operand; in another mode having operands is
  // enough.
  if (mode_ == kHandlesShown && isOperand == 0) return S_FALSE;
  dragStarted_ = 1;
  StartHandleGrab({x, y});
  // Alt drops the operands' relationships, but Shift overrides it: with both keys held they stay.
  if ((flags & kDragShift) == 0 && (flags & kDragAlt) != 0) {
    const HRESULT result = DropOperandRelationships();
    if (FAILED(result)) return result;
  }
  if (grab->keyPoint == kWholeElement) {
    grabbedKeyPoint_ = kWholeElement;
    return S_OK;
  }
  if (mode_ != kHandlesShown || !IsEnd(grab->keyPoint)) return S_OK;
  HRESULT result = helper_.SetDynamicElement(grab->element);
  if (FAILED(result)) return result;
  grabbedKeyPoint_ = grab->keyPoint;
  if ((flags & kDragShift) != 0) {
    const auto line = host::QueryPtr<IZLine2d>(grab->element);
    if (!line) return E_NOINTERFACE;
    result = line->GetAngle(&keptAngle_);
    if (SUCCEEDED(result)) {
      // The held end is the opposite one: grabbing key point 1 keeps the start, grabbing 0 keeps
      // the end.
      result = grab->keyPoint == 1 ? line->GetStartPoint(&heldEnd_.x, &heldEnd_.y)
                                   : line->GetEndPoint(&heldEnd_.x, &heldEnd_.y);
    }
    if (SUCCEEDED(result)) {
      result =
          helper_.AddValueRelationOn(kRelationAngle, grab->element, kWholeElement, keptAngle_, &angleRelationId_);
    }
    if (FAILED(result)) return result;
    // Set after the relation exists, because Drop takes this flag to mean that angleRelationId_
    // can be removed.
    angleRelationFlag_ = 1;
  }
  LONG fixedId = 0;
  // Fixing the other end leaves the solve to move the grabbed one: a grab of 0 fixes 1.
  return helper_.AddRelationOn(kRelationFix, grab->element, grab->keyPoint == 0 ? 1 : 0, &fixedId);
}

HRESULT HdlSvcObjectLine2D::UpdateDraggedEnd(Point2d* world) {
  // With the held end at (1, 1), a kept angle of 0 and the pointer at (4, 3), along is 3 and the
  // target becomes (4, 1).
  if (angleRelationFlag_ != 0) {
    // The pointer's foot on the kept direction: the solve, which changes the
    // line as little as it can, would otherwise settle beside it.
    const double along = (world->x - heldEnd_.x) * std::cos(keptAngle_) + (world->y - heldEnd_.y) * std::sin(keptAngle_);
    *world = Point2d{heldEnd_.x + along * std::cos(keptAngle_), heldEnd_.y + along * std::sin(keptAngle_)};
  }
  const HRESULT result =
      helper_.UpdateAtPoint(handleView_.Get(), handleDocument_, world, &collector_, grabbedKeyPoint_);
  if (FAILED(result)) return result;
  return helper_.RefreshDisplay(handleView_.Get());
}

HRESULT HdlSvcObjectLine2D::DragStep(HandleHit* grab, LONG, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  if (x == lastViewPoint_.x && y == lastViewPoint_.y) return S_OK;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(view_, &pointer, &world);
  if (FAILED(result)) return result;
  if (grab->keyPoint == kWholeElement) {
    grabbedKeyPoint_ = kWholeElement;
    // Moves by the difference from the last step, not from the grab: going from (100, 50) to (103,
    // 50) is 3 pixels.
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
    if (FAILED(result)) return result;
    bodyPoint_ = world;
  } else {
    if (mode_ == kHandlesShown && IsEnd(grab->keyPoint)) result = helper_.LocateAt(handleView_.Get(), x, y, 1);
    if (SUCCEEDED(result)) result = UpdateDraggedEnd(&world);
    if (FAILED(result)) return result;
    handleStepped_ = true;
  }
  // Advanced only after success, so the next body move starts from the last completed step.
  lastViewPoint_ = pointer;
  return S_OK;
}

HRESULT HdlSvcObjectLine2D::Drop(HandleHit* grab, LONG, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  dragStarted_ = 0;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (FAILED(result)) return result;
  // An end that was clicked but not moved is neither solved nor committed.
  if (mode_ == kHandlesShown && IsEnd(grab->keyPoint) && HandleMovedSinceGrab(pointer)) {
    result = helper_.LocateAt(handleView_.Get(), x, y, 0);
    if (SUCCEEDED(result)) result = UpdateDraggedEnd(&world);
    if (SUCCEEDED(result)) result = collector_.Commit(handleView_.Get(), 0);
    if (SUCCEEDED(result) && angleRelationFlag_ != 0) {
      result = helper_.RemoveRelation(&angleRelationId_);
      // Cleared with the relation, so a later drop cannot remove it again.
      if (SUCCEEDED(result)) angleRelationFlag_ = 0;
    }
  } else if (grab->keyPoint == kWholeElement) {
    // Covers what is left since the last step, which is nothing when that step already reached the
    // drop point.
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
  }
  if (FAILED(result)) return result;
  return ResetInference();
}

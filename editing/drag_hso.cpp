// The shared drag steps and the held element of a drag.
#include "editing/drag_hso.h"

#include "framework/locate/view_conversions.h"

// StartDrag decides whether the object takes part and records the press, DragStep moves from the
// last view point to the new one, and Drop makes the remaining move and lets go of the held
// element. The last view point links them: it advances only after a successful step, so each move
// starts where the previous one ended. Removing the held operand lets go of it first.
IMPLEMENT_DYNAMIC(DragHSO, HSOBase)

HRESULT DragHSO::Activate(LONG flags) {
  const HRESULT result = HSOBase::Activate(flags);
  if (FAILED(result)) return result;
  return ResetDrag();
}

HRESULT DragHSO::OnViewChange(LONG, LONG, LONG) { return S_OK; }

HRESULT DragHSO::ResetDrag() {
  ReleaseOperandData();
  return ResetDragState();
}

void DragHSO::HoldGrabbed(IUnknown* element) {
  ReleaseOperandData();
  // The identity pointer is kept because RemoveOperand compares identities; an element that is no
  // operand leaves the hold empty.
  if (FindOperand(element) != 0) grabbedElement_ = host::IdentityOf(element);
}

HRESULT DragHSO::ReleaseOperandData() {
  // ForgetHeld runs while the reference is still counted, so an override can still use the
  // element.
  if (grabbedElement_) ForgetHeld();
  grabbedElement_.Reset();
  return S_OK;
}

HRESULT DragHSO::RemoveOperand(IUnknown* element) {
  // Two interface pointers to one COM object may differ, so identities are compared rather than
  // the pointers passed in.
  if (grabbedElement_ && host::IdentityOf(element).Get() == grabbedElement_.Get()) ReleaseOperandData();
  return HSOBase::RemoveOperand(element);
}

HRESULT DragHSO::RemoveAllOperands() {
  ReleaseOperandData();
  return HSOBase::RemoveAllOperands();
}

HRESULT DragHSO::StartDrag(const HandleHit& grab, LONG flags, LONG x, LONG y, OtherGrabs others) {
  if (store_.count() == 0) return S_FALSE;
  const bool otherBody = others == OtherGrabs::kBodies && grab.keyPoint == kWholeElement;
  // The operand test applies only with handles shown; in other modes a grab on any element starts
  // the drag as long as there are operands.
  if (mode_ == kHandlesShown && FindOperand(grab.element) == 0 && !otherBody) return S_FALSE;
  dragStarted_ = 1;
  StartHandleGrab({x, y});
  if (grab.keyPoint == kWholeElement) grabbedKeyPoint_ = kWholeElement;
  if ((flags & kDragShift) != 0 || (flags & kDragAlt) == 0) return S_OK;
  const HRESULT result = DropOperandRelationships();
  // Other success codes become S_OK, because callers take anything but S_OK as a drag that did not
  // start.
  return FAILED(result) ? result : S_OK;
}

HRESULT DragHSO::DragStep(HandleHit* grab, LONG, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  if (x == lastViewPoint_.x && y == lastViewPoint_.y) return S_OK;
  ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (SUCCEEDED(result) && grab->keyPoint == kWholeElement) {
    grabbedKeyPoint_ = kWholeElement;
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
    if (SUCCEEDED(result)) bodyPoint_ = world;
  } else if (SUCCEEDED(result) && mode_ == kHandlesShown) {
    result = StepHandle(*grab, &pointer, world);
    handleStepped_ = handleStepped_ || SUCCEEDED(result);
  }
  // A failed step keeps the last point, so the next step repeats the move.
  if (FAILED(result)) return result;
  lastViewPoint_ = pointer;
  return S_OK;
}

HRESULT DragHSO::Drop(HandleHit* grab, LONG, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  dragStarted_ = 0;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (SUCCEEDED(result) && grab->keyPoint == kWholeElement) {
    // Only the rest of the way is moved: after a last step at (10, 10), a release at (12, 10)
    // moves the operands from the first point to the second.
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
  } else if (SUCCEEDED(result) && mode_ == kHandlesShown && HandleMovedSinceGrab(pointer)) {
    result = DropHandle(*grab, x, y, world);
  }
  if (SUCCEEDED(result)) result = ResetInference();
  ReleaseOperandData();
  return result;
}

// Box handle drags: each step sets the handle on the element itself; a body
// grab moves every operand.
#include "editing/box_handle_hso.h"

#include "editing/hso_body_hit.h"
#include "framework/document/assoc_helpers.h"
#include "host/elements/iz_rectangle2d.h"

// Reshapes box-like elements by writing the grabbed handle's position straight to the element.
// BeginDrag holds the element and notes the handle in grabbedKeyPoint_; StepHandle and DropHandle
// then both go through SetHandle, and only the drop commits the collected relationships. When no
// valid handle is noted, both return without doing anything.
IMPLEMENT_DYNAMIC(BoxHandleHSO, DragHSO)

BoxHandleHSO::BoxHandleHSO(LONG lastHandle) : lastHandle_(lastHandle) {}

HRESULT BoxHandleHSO::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZRectangleGeometry2d::iid, EqualBodies::kLaterWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y,
                         DistanceToCurveOf<IZRectangle2d, Box2d>(kCurveKindBox), out);
}

HRESULT BoxHandleHSO::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kBodies);
  if (started != S_OK) return started;
  HoldGrabbed(grab->element);
  // With lastHandle_ at 7, key point 8 fails IsHandle, so the drag goes on with no handle noted
  // and no dynamic element set.
  if (mode_ != kHandlesShown || !IsHandle(grab->keyPoint)) return S_OK;
  const HRESULT result = helper_.SetDynamicElement(grabbedElement_.Get());
  // Noted only after the helper accepted the element, so a failed start leaves no handle for the
  // steps to move.
  if (SUCCEEDED(result)) grabbedKeyPoint_ = grab->keyPoint;
  return result;
}

HRESULT BoxHandleHSO::SetHandle(Point2d world) {
  // An element removed from the operands during the drag is let alone.
  if (!grabbedElement_) return S_OK;
  // The announcement comes before the point is set, and if it fails the element isn't changed.
  HRESULT result = NotifyAssocInterfaceChanged(grabbedElement_.Get(), &IZGraphicObject::iid);
  const auto points = host::QueryPtr<IZDynamicPoint>(grabbedElement_.Get());
  if (SUCCEEDED(result) && !points) result = E_NOINTERFACE;
  const Point3d at{world.x, world.y, 0.0};
  if (SUCCEEDED(result)) result = points->SetPoint(grabbedKeyPoint_, &at);
  if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(handleView_.Get());
  return result;
}

HRESULT BoxHandleHSO::StepHandle(const HandleHit&, ViewPoint* pointer, Point2d world) {
  if (!IsHandle(grabbedKeyPoint_)) return S_OK;
  const HRESULT result = helper_.LocateAt(handleView_.Get(), pointer->x, pointer->y, 1);
  if (FAILED(result)) return result;
  return SetHandle(world);
}

HRESULT BoxHandleHSO::DropHandle(const HandleHit&, LONG x, LONG y, Point2d world) {
  if (!IsHandle(grabbedKeyPoint_)) return S_OK;
  HRESULT result = helper_.LocateAt(handleView_.Get(), x, y, 0);
  // The handle is set once more at the release point, which may differ from the last step's, and
  // the commit follows so that it works on the final shape.
  if (SUCCEEDED(result)) result = SetHandle(world);
  if (SUCCEEDED(result)) result = collector_.Commit(view_, 0);
  return result;
}

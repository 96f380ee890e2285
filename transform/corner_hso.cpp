// The corner handle objects' hit codes, re-fit drags through the inference
// and the key point the grabbed corner hands over for them.
#include "transform/corner_hso.h"

#include "host/elements/iz_dynamic_point.h"
#include "host/elements/iz_key_points.h"

// BeginDrag holds the grabbed corner and reads what its re-fits need. Each step and the drop then
// go through DriveInference, which makes this object the source of the corner's re-fit point and
// runs the inference helper. The point comes back through SetDynamicPoint, which re-fits the
// corner, and ForgetHeld ends the arrangement.
IMPLEMENT_DYNAMIC(CornerHSO, DragHSO)

HRESULT CornerHSO::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&kind_, EqualBodies::kFirstWins, kBodyHit};
  const HRESULT result = HitHandleOrBody(*this, handleView_.Get(), query, x, y, measure_, out);
  // The key point is turned into a drag code only on a hit; BeginDrag compares that code with the
  // re-fit point.
  if (SUCCEEDED(result) && out != nullptr && out->element != nullptr) out->keyPoint = DragCodeOf(out->keyPoint);
  return result;
}

HRESULT CornerHSO::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kNone);
  // Other grabs end here with the base's result and never reach the re-fit set-up.
  if (started != S_OK || mode_ != kHandlesShown || grab->keyPoint != refitPoint_) return started;
  HoldGrabbed(grab->element);
  HRESULT result = ReadCorner(grabbedElement_.Get());
  if (SUCCEEDED(result)) result = helper_.SetDynamicElement(grabbedElement_.Get());
  if (FAILED(result)) return result;
  // Set last: the step, the drop and both dynamic point methods test it before they do a re-fit.
  grabbedKeyPoint_ = refitPoint_;
  return S_OK;
}

void CornerHSO::ForgetHeld() {
  // The corner holds this object uncounted: it must not ask a released one.
  if (answersRefitPoint_) {
    if (const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get())) {
      keyPoints->SetDynamicPointSource(nullptr);
    }
    answersRefitPoint_ = false;
  }
  // The legs belong to the corner being let go and must not serve the next drag.
  legs_.Clear();
}

HRESULT CornerHSO::DriveInference(Point2d* world, ViewPoint* pointer, LONG deferred) {
  // The source is set once, at the first step that needs it, and the flag tells ForgetHeld to take
  // it back.
  if (!answersRefitPoint_) {
    const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get());
    if (!keyPoints) return E_NOINTERFACE;
    const HRESULT result = keyPoints->SetDynamicPointSource(DynamicPointInterface());
    if (FAILED(result)) return result;
    answersRefitPoint_ = true;
  }
  // Stored before the helper runs, so that GetDynamicPoint answers with the current pointer
  // position.
  dynamicPoint_ = *world;
  HRESULT result = helper_.LocateAt(handleView_.Get(), pointer->x, pointer->y, deferred);
  if (SUCCEEDED(result)) result = helper_.UpdateAtPoint(handleView_.Get(), handleDocument_, world, &collector_, refitPoint_);
  if (FAILED(result)) return result;
  return helper_.DrawRelationshipGraphics(handleView_.Get());
}

HRESULT CornerHSO::StepHandle(const HandleHit&, ViewPoint* pointer, Point2d world) {
  if (grabbedKeyPoint_ != refitPoint_ || !grabbedElement_) return S_OK;
  return DriveInference(&world, pointer, 1);
}

HRESULT CornerHSO::DropHandle(const HandleHit&, LONG x, LONG y, Point2d world) {
  if (grabbedKeyPoint_ != refitPoint_ || !grabbedElement_) return S_OK;
  ViewPoint pointer{x, y};
  HRESULT result = helper_.EraseIndicators();
  // The drop runs the inference once more at the final point, with 0 for deferred where the steps
  // pass 1.
  if (SUCCEEDED(result)) result = DriveInference(&world, &pointer, 0);
  return result;
}

HRESULT CornerHSO::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  if (index != refitPoint_ || grabbedKeyPoint_ != refitPoint_) return E_FAIL;
  if (point == nullptr) return E_POINTER;
  *point = Point3d{dynamicPoint_.x, dynamicPoint_.y, 0.0};
  if (flags != nullptr) *flags = kCommandDrivenPoint;
  return S_OK;
}

HRESULT CornerHSO::SetDynamicPoint(LONG index, const Point3d* point) {
  // No point means nothing to re-fit, which counts as success whatever the index.
  if (point == nullptr) return S_OK;
  if (index != refitPoint_ || grabbedKeyPoint_ != refitPoint_) return E_FAIL;
  dynamicPoint_ = Point2d{point->x, point->y};
  return RefitThrough(dynamicPoint_);
}

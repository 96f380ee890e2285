// Key point drags through the inference.
#include "editing/key_point_drag_hso.h"

// Runs a key point drag in three stages: the grab hands the element to the inference helper, a
// step locates at the pointer and solves, and the drop does the same once more and may commit what
// was collected. The recorded key point, not the hit passed in, decides whether a step or drop
// acts.
IMPLEMENT_DYNAMIC(KeyPointDragHSO, DragHSO)

KeyPointDragHSO::KeyPointDragHSO(LONG lastKeyPoint, bool commits) : lastKeyPoint_(lastKeyPoint), commits_(commits) {}

HRESULT KeyPointDragHSO::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kNone);
  if (started != S_OK || mode_ != kHandlesShown || !IsDraggable(grab->keyPoint)) return started;
  const HRESULT result = helper_.SetDynamicElement(grab->element);
  // Recorded after the helper has taken the element, so a failed start does not set it.
  if (SUCCEEDED(result)) grabbedKeyPoint_ = grab->keyPoint;
  return result;
}

HRESULT KeyPointDragHSO::UpdateKeyPoint(Point2d* world) {
  const HRESULT result =
      helper_.UpdateAtPoint(handleView_.Get(), handleDocument_, world, &collector_, grabbedKeyPoint_);
  if (FAILED(result)) return result;
  return helper_.DrawRelationshipGraphics(handleView_.Get());
}

HRESULT KeyPointDragHSO::StepHandle(const HandleHit&, ViewPoint* pointer, Point2d world) {
  if (!IsDraggable(grabbedKeyPoint_)) return S_OK;
  const HRESULT result = helper_.LocateAt(handleView_.Get(), pointer->x, pointer->y, 1);
  if (FAILED(result)) return result;
  return UpdateKeyPoint(&world);
}

HRESULT KeyPointDragHSO::DropHandle(const HandleHit&, LONG x, LONG y, Point2d world) {
  if (!IsDraggable(grabbedKeyPoint_)) return S_OK;
  HRESULT result = commits_ ? helper_.EraseIndicators() : S_OK;
  // Each stage runs only if the one before succeeded; the commit comes last because the update is
  // handed the collector it commits.
  if (SUCCEEDED(result)) result = helper_.LocateAt(handleView_.Get(), x, y, 0);
  if (SUCCEEDED(result)) result = UpdateKeyPoint(&world);
  if (SUCCEEDED(result) && commits_) result = collector_.Commit(view_, 0);
  return result;
}

// The master service command's hit test and drags: every handle object
// takes part in a drag unless its begin answers S_FALSE, and each pointer
// move steps them, recomputes and redraws the handles.
#include "editing/master_service_command.h"

#include "platform/win32/input.h"

namespace {

// The keys held at this moment, as every drag call gets them.
LONG HeldDragKeys() {
  LONG flags = 0;
  // GetAsyncKeyState sets the top bit of its SHORT while the key is down, which makes the value
  // negative. A bare 1, meaning pressed earlier but up now, is not counted as held.
  if (GetAsyncKeyState(VK_SHIFT) < 0) flags |= kDragShift;
  if (GetAsyncKeyState(VK_MENU) < 0) flags |= kDragAlt;
  if (GetAsyncKeyState(VK_CONTROL) < 0) flags |= kDragCtrl;
  return flags;
}

}  // namespace

// Keeps the closest hit across the handle objects. The comparison is strict, so on a tie the
// earlier entry wins: distances 5.0, 3.0 and 3.0 give the second entry. A miss also answers S_OK,
// so the caller must null its element pointer beforehand to tell the two apart.
HRESULT MasterServiceCommand::HitTestHandles(LONG x, LONG y, IUnknown** element, LONG* keyPoint) {
  if (element == nullptr || keyPoint == nullptr) return E_POINTER;
  HandleHit best{nullptr, kWholeElement, 1e30};
  for (HandleServiceEntry& entry : entries_) {
    HandleHit hit{nullptr, kWholeElement, 0.0};
    const HRESULT result = entry.handles->HitTest(x, y, &hit);
    if (FAILED(result)) return result;
    if (hit.element != nullptr && hit.distance < best.distance) best = hit;
  }
  if (best.element == nullptr) return S_OK;
  // The hit carries a bare pointer, so a reference is taken here that the caller has to release.
  best.element->AddRef();
  *element = best.element;
  *keyPoint = best.keyPoint;
  return S_OK;
}

// An element that is not held, or that no handle object serves, answers S_OK and the cursor is
// left alone.
HRESULT MasterServiceCommand::SetHandleCursorAt(IUnknown* element, LONG keyPoint) {
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  const auto held = holderIndex_.find(identity.Get());
  if (held == holderIndex_.end() || !held->second->handles) return S_OK;
  HandleHit hit{held->second->element.Get(), keyPoint, 0.0};
  return held->second->handles->SetHandleCursor(&hit);
}

HRESULT MasterServiceCommand::BeginHandleDrag(IUnknown* element, LONG keyPoint, LONG x, LONG y) {
  return StartDrag(element, keyPoint, HeldDragKeys(), x, y, false, x, y);
}

// The keys are read once, so that the begin, the first step and the locate work with the same
// flags even if a key changes in between.
HRESULT MasterServiceCommand::BeginDragAndStep(IUnknown* element, LONG keyPoint, LONG x0, LONG y0, LONG x1, LONG y1) {
  const LONG flags = HeldDragKeys();
  const HRESULT result = StartDrag(element, keyPoint, flags, x0, y0, true, x1, y1);
  return FAILED(result) ? result : LocateDragging(flags, x1, y1);
}

HRESULT MasterServiceCommand::StartDrag(IUnknown* element, LONG keyPoint, LONG flags, LONG x, LONG y,
                                        bool stepAtOnce, LONG x1, LONG y1) {
  if (element == nullptr) return E_FAIL;
  grabElement_ = host::ComPtr<IUnknown>::Share(element);
  grabKeyPoint_ = keyPoint;
  // Only the displayed selection is emptied for the drag. holders_ is untouched, and
  // RefillSelectionDisplay rebuilds the display from it afterwards.
  HRESULT result = selection_.RemoveAllElements(1);
  if (SUCCEEDED(result)) result = rubberBand_.BeginDynamics(view_, 1);
  HandleHit grab{grabElement_.Get(), grabKeyPoint_, 0.0};
  for (HandleServiceEntry& entry : entries_) {
    if (FAILED(result)) break;
    // The mark is set before the call and taken back on S_FALSE. S_FALSE is a success code, so the
    // loop carries on with the next handle object.
    entry.dragging = 1;
    result = entry.handles->BeginDrag(&grab, flags, 0, x, y);
    if (result == S_FALSE) entry.dragging = 0;
    // A failure also passes through this continue; the check at the top of the loop then breaks
    // with the result kept. With S_FALSE the first step is skipped for this entry.
    if (result != S_OK || !stepAtOnce) continue;
    result = entry.handles->EndDynamics(&grab, flags, 0, x1, y1);
    if (SUCCEEDED(result)) result = entry.handles->DragStep(&grab, flags, 0, x1, y1);
  }
  if (SUCCEEDED(result)) result = Recompute();
  if (SUCCEEDED(result)) result = DrawAllHandles();
  if (SUCCEEDED(result)) result = Recompute();
  // The results of these two calls are dropped, so that the caller gets the failure that stopped
  // the start.
  if (FAILED(result)) {
    FinishDrag();
    RefillSelectionDisplay();
  }
  return FAILED(result) ? result : S_OK;
}

// Runs after a step with the same flags and point. Handle objects that declined the drag are
// passed over.
HRESULT MasterServiceCommand::LocateDragging(LONG flags, LONG x, LONG y) {
  HandleHit grab{grabElement_.Get(), grabKeyPoint_, 0.0};
  for (HandleServiceEntry& entry : entries_) {
    if (entry.dragging == 0) continue;
    const HRESULT result = entry.handles->LocateAtGrab(&grab, flags, 0, x, y);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// Each dragging object ends its dynamics before it takes the new step. A failure returns at once
// and leaves the grab in place, so the drag stays open until EndDrag or a release finishes it.
HRESULT MasterServiceCommand::StepDrag(LONG flags, LONG x, LONG y) {
  HandleHit grab{grabElement_.Get(), grabKeyPoint_, 0.0};
  for (HandleServiceEntry& entry : entries_) {
    if (entry.dragging == 0) continue;
    HRESULT result = entry.handles->EndDynamics(&grab, flags, 0, x, y);
    if (SUCCEEDED(result)) result = entry.handles->DragStep(&grab, flags, 0, x, y);
    if (FAILED(result)) return result;
  }
  HRESULT result = Recompute();
  if (SUCCEEDED(result)) result = DrawAllHandles();
  if (SUCCEEDED(result)) result = Recompute();
  return result;
}

HRESULT MasterServiceCommand::DragHandles(LONG x, LONG y) {
  if (!grabElement_) return S_FALSE;
  const LONG flags = HeldDragKeys();
  const HRESULT result = StepDrag(flags, x, y);
  return FAILED(result) ? result : LocateDragging(flags, x, y);
}

// A handle drag draws the handles before the selection display is refilled; a body drag refills
// first.
HRESULT MasterServiceCommand::EndHandleDrag(LONG x, LONG y) { return EndDrag(x, y, false); }

HRESULT MasterServiceCommand::EndBodyDrag(LONG x, LONG y) { return EndDrag(x, y, true); }

// After a failed drop the band still ends and the selection is shown again.
HRESULT MasterServiceCommand::EndDrag(LONG x, LONG y, bool refillFirst) {
  if (!grabElement_) return S_FALSE;
  const LONG flags = HeldDragKeys();
  HandleHit grab{grabElement_.Get(), grabKeyPoint_, 0.0};
  HRESULT result = S_OK;
  for (HandleServiceEntry& entry : entries_) {
    if (entry.dragging == 0) continue;
    result = entry.handles->EndDynamics(&grab, flags, 0, x, y);
    if (SUCCEEDED(result)) result = entry.handles->Drop(&grab, flags, 0, x, y);
    // The first failure ends the walk, and the dragging objects after it get no Drop.
    if (FAILED(result)) break;
  }
  // Comes before the failure check so that both outcomes end the band. It releases grabElement_,
  // so the bare pointer in grab must not be used below this line.
  FinishDrag();
  if (FAILED(result)) {
    RefillSelectionDisplay();
    return result;
  }
  result = Recompute();
  if (SUCCEEDED(result) && refillFirst) result = RefillSelectionDisplay();
  if (SUCCEEDED(result)) result = DrawAllHandles();
  if (SUCCEEDED(result) && !refillFirst) result = RefillSelectionDisplay();
  if (SUCCEEDED(result)) result = Refresh();
  return result;
}

// Adds the held elements in selection order and redraws once at the end. A failing add returns
// before that redraw.
HRESULT MasterServiceCommand::RefillSelectionDisplay() {
  for (const SelectionHolder& holder : holders_) {
    const HRESULT result = selection_.AddElementHeld(holder.element.Get());
    if (FAILED(result)) return result;
  }
  return selection_.RedrawHeld();
}

// Can be called with no drag running, as ReleaseEverything does. The depth check covers a start
// that failed before the band began.
void MasterServiceCommand::FinishDrag() {
  if (rubberBand_.dynamicsDepth() > 0) rubberBand_.EndDynamics();
  for (HandleServiceEntry& entry : entries_) entry.dragging = 0;
  grabElement_.Reset();
  grabKeyPoint_ = kWholeElement;
}

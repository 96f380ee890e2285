// The select tool's pointer: presses that grab a handle, pick or start a
// fence, moves that become drags past 4 pixels or give hover feedback, the
// releases by state, the right button and the pause timer.
#include "editing/nw_arrow_command.h"

#include <cmath>

#include "framework/document/document_helpers.h"
#include "host/application/drag_drop_command.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "platform/com/variant.h"
#include "platform/win32/cursor.h"
#include "platform/win32/input.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/resources.h"
#include "platform/win32/timer.h"
#include "platform/win32/window.h"

namespace {

// Runs the select tool as a state machine held in state_: a press sets a state, a move past the
// threshold turns it into a drag, and the release acts on whatever state is left and returns to
// kToolReady. The press records the point, the key flags and the body element that the later steps
// read. Changes to the select set are followed by Announce, at the latest on the release. A failed
// left press, move or release leaves kToolBlocked, which the next left press lifts. While
// listShown_ is set, moves and right presses return at once.
constexpr WPARAM kShiftOrControl = MK_SHIFT | MK_CONTROL;
constexpr double kDragThreshold = 4.0;
constexpr int kDragOutLine = 2113;

}  // namespace

HRESULT NWArrowCmd2d::LeftButtonDown(WPARAM keyFlags, ViewPoint point) {
  expectedButtonUp_ = WM_LBUTTONUP;
  pickFromList_ = 0;
  // All three points start equal but part later: a fence drag moves fenceCorner_ and keeps
  // pressPoint_, while a body drag moves pressPoint_ and keeps fenceCorner_.
  pressPoint_ = fenceCorner_ = lastPoint_ = point;
  pressKeyFlags_ = keyFlags;
  bodyElement_.Reset();
  pickedElement_.Reset();
  KillPauseTimer();
  // A Shift or Ctrl release takes off only what this press found selected.
  service_->SelectCurrentElement(nullptr);
  // The block is lifted before the embedded object is closed, because kEmbeddedClosedBit is read
  // from state_ at the end of the press and a later reset would lose it.
  if (state_ == kToolBlocked) state_ = kToolReady;
  CloseOpenEmbeddedObject();

  IUnknown* found = nullptr;
  LONG keyPoint = kWholeElement;
  HRESULT result = service_->HitTestHandles(point.x, point.y, &found, &keyPoint);
  const host::ComPtr<IUnknown> hit = host::ComPtr<IUnknown>::Adopt(found);
  // A hit on the whole element is no handle grab; it is only remembered as the body, and the press
  // goes on to the picker below.
  if (SUCCEEDED(result) && hit && keyPoint == kWholeElement) {
    bodyElement_ = hit;
    state_ |= kBodyBit;
  }
  if (SUCCEEDED(result) && hit && keyPoint != kWholeElement) {
    // A refused handle ends the press here, before any capture and before the service is sent the
    // button message.
    if (service_->CanGrabHandle(hit.Get(), keyPoint) == 0) {
      state_ = kToolBlocked;
      MessageBeep(0xFFFFFFFF);
      return S_OK;
    }
    // A handle drag works on one element. With two or more selected, the selection is reduced to
    // the element whose handle was hit and announced before the drag begins.
    if (SelectedCount() < 2) {
      result = service_->UpdateModifyCommand();
    } else {
      result = RemoveFromSelection(hit.Get());
      if (SUCCEEDED(result)) result = ClearSelection();
      if (SUCCEEDED(result)) result = AddToSelection(hit.Get(), nullptr);
      if (SUCCEEDED(result)) result = Announce();
    }
    state_ = kToolHandleDrag;
    picker_.ClearPickHighlight();
    if (SUCCEEDED(result)) result = service_->BeginHandleDrag(hit.Get(), keyPoint, point.x, point.y);
  } else if (SUCCEEDED(result)) {
    if (listShown_ != 0) return S_OK;
    state_ |= kPressedBit;
    int listOpened = 0;
    host::ComPtr<IUnknown> picked;
    // The picker may open a list instead of returning one element. ProcessPick is then skipped,
    // and so is the capture further down.
    result = picker_.PickAt(view_, point, &listOpened, picked.Out());
    listShown_ = listOpened;
    // A body its handle object reports is that element, even where the picker finds nothing.
    if (SUCCEEDED(result) && listShown_ == 0) result = ProcessPick(picked ? picked.Get() : bodyElement_.Get());
  }
  if (FAILED(result)) {
    state_ = kToolBlocked;
    return result;
  }
  pressState_ = state_;
  // Capture keeps moves and the release coming when the pointer leaves the view, which
  // DragOutIfOutside depends on. captured_ tells EndPress that there is a capture to give back.
  if (listShown_ == 0 && ViewWindow() != nullptr) {
    SetCapture(ViewWindow());
    captured_ = 1;
  }
  LRESULT answer = 0;
  service_->WindowMessage(document_, view_, WM_LBUTTONDOWN, pressKeyFlags_, MAKELPARAM(point.x, point.y), &answer);
  // Closing the embedded object was this press's whole work.
  if ((state_ & kEmbeddedClosedBit) != 0) return ButtonUp(WM_LBUTTONUP, keyFlags, point);
  return S_OK;
}

// Applies a pick to the selection. Null means empty ground, which clears the selection and
// prepares a fence; an element sets kBodyBit so that a later move can drag it.
HRESULT NWArrowCmd2d::ProcessPick(IUnknown* element) {
  if (listShown_ != 0) {
    pickFromList_ = 1;
    return S_OK;
  }
  HRESULT result = S_OK;
  if (element == nullptr) {
    state_ |= kEmptyBit;
    result = ClearSelection();
    if (SUCCEEDED(result)) result = Announce();
    ShowRibbonWhenIdle();
    return result;
  }
  HideRibbon();
  pickedElement_ = host::ComPtr<IUnknown>::Share(element);
  // An element chosen from the list gets the ready state instead of the body bit, so no drag
  // starts from it.
  if (pickFromList_ != 0) {
    state_ = kToolReady;
  } else {
    state_ |= kBodyBit;
  }
  // An unselected element joins the selection, replacing it unless Shift or Ctrl is down. One
  // already selected changes nothing yet, so a drag can still move the whole selection; it becomes
  // the service's current element, which ClickOnElement reads if the press ends as a click.
  if (!IsSelected(element)) {
    if ((pressKeyFlags_ & kShiftOrControl) == 0) result = ClearSelection();
    const LONG pair[2] = {pressPoint_.x, pressPoint_.y};
    if (SUCCEEDED(result)) result = AddToSelection(element, pair);
    if (SUCCEEDED(result)) result = Announce();
    if ((state_ & kBodyBit) != 0) bodyElement_ = host::ComPtr<IUnknown>::Share(element);
  } else {
    service_->SelectCurrentElement(element);
  }
  return result;
}

HRESULT NWArrowCmd2d::MouseMove(ViewPoint point) {
  if (point == lastPoint_ || listShown_ != 0) return S_OK;
  // The threshold is tested before the state is looked up, so the move that starts a drag also
  // performs that drag's first action.
  HRESULT result = StartDragIfPastThreshold(point);
  if (SUCCEEDED(result)) {
    switch (SelectToolStateOf(state_).onMove) {
      case MoveAction::kStepHandles:
        result = service_->DragHandles(point.x, point.y);
        break;
      case MoveAction::kStretchFence:
        result = fence_.ShowFence(view_, viewGraphics_, pressPoint_, point);
        // The release takes the fence up to this stored corner, not up to its own point.
        fenceCorner_ = point;
        if (SUCCEEDED(result)) result = Refresh();
        break;
      case MoveAction::kStepBody:
        result = service_->DragHandles(point.x, point.y);
        pressPoint_ = point;
        break;
      case MoveAction::kNothing:
        break;
      case MoveAction::kHover:
        result = Hover(point);
        break;
    }
  }
  LRESULT answer = 0;
  service_->WindowMessage(document_, view_, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), &answer);
  // Once DragOutIfOutside has ended the press, expectedButtonUp_ is 0 and the drag-out cannot
  // start again.
  if (SUCCEEDED(result) && state_ == kToolBodyDrag && expectedButtonUp_ == WM_LBUTTONUP) {
    result = DragOutIfOutside(point);
  }
  lastPoint_ = point;
  if (FAILED(result)) state_ = kToolBlocked;
  return result;
}

// Turns a press into a fence or body drag. From (10, 10), a move to (14, 10) is exactly 4 away and
// stays a click; a move to (13, 13) is about 4.24 away and starts the drag.
HRESULT NWArrowCmd2d::StartDragIfPastThreshold(ViewPoint point) {
  if ((state_ & kPressedBit) == 0 || pickFromList_ != 0) return S_OK;
  const double away = std::hypot(point.x - pressPoint_.x, point.y - pressPoint_.y);
  if (away <= kDragThreshold) return S_OK;
  if ((state_ & kEmptyBit) != 0) {
    state_ = kToolFenceDrag;
    return S_OK;
  }
  if ((state_ & kBodyBit) == 0 || !bodyElement_) return S_OK;
  int canMove = 0;
  HRESULT result = service_->CanMoveSelection(&canMove);
  // A selection that may not move blocks the tool and beeps but still returns a success code; only
  // a failed query returns a failure.
  if (FAILED(result) || canMove == 0) {
    state_ = kToolBlocked;
    MessageBeep(0xFFFFFFFF);
    return result;
  }
  state_ = kToolBodyDrag;
  // The key is read as it is now, not from pressKeyFlags_, so Ctrl pressed after the button went
  // down also makes copies.
  if (GetAsyncKeyState(VK_CONTROL) < 0) {
    result = CopySelectionInPlace();
    if (FAILED(result)) return result;
  }
  picker_.ClearPickHighlight();
  // Both points are passed, so the distance covered before the threshold is not lost. bodyElement_
  // is read after the copying and may by now be the first copy.
  return service_->BeginDragAndStep(bodyElement_.Get(), kWholeElement, pressPoint_.x, pressPoint_.y, point.x, point.y);
}

// The copies become the selection and the first of them the dragged body.
HRESULT NWArrowCmd2d::CopySelectionInPlace() {
  host::ComPtr<IUnknown> listing;
  HRESULT result = selectSet_->Enumerate(listing.Out());
  if (FAILED(result)) return result;
  VARIANT none{};
  none.vt = VT_R8;
  none.dblVal = 0.0;
  result = CopyAndSelectElements(listing.Get(), none, none);
  // Only the service's list is emptied here; it is refilled below from a second enumeration of the
  // select set.
  if (SUCCEEDED(result)) result = service_->ClearElements();
  if (FAILED(result)) return result;
  bodyElement_.Reset();
  host::ComPtr<IUnknown> copies;
  result = selectSet_->Enumerate(copies.Out());
  const auto walk = host::QueryPtr<IEnumUnknown>(copies.Get());
  IUnknown* next = nullptr;
  while (SUCCEEDED(result) && walk && walk->Next(1, &next, nullptr) == S_OK) {
    const host::ComPtr<IUnknown> copy = host::ComPtr<IUnknown>::Adopt(next);
    result = service_->AddElement(copy.Get(), nullptr);
    if (!bodyElement_) bodyElement_ = host::IdentityOf(copy.Get());
  }
  return FAILED(result) ? result : Announce();
}

// Gives feedback with no drag under way. Handles are tested only when the view has the focus or
// the handles are shown; otherwise hit stays null and the pointer counts as being over no handle.
HRESULT NWArrowCmd2d::Hover(ViewPoint point) {
  IUnknown* found = nullptr;
  LONG keyPoint = kWholeElement;
  const HWND window = ViewWindow();
  if ((window != nullptr && GetFocus() == window) || handlesShown_ == 1) {
    const HRESULT result = service_->HitTestHandles(point.x, point.y, &found, &keyPoint);
    if (FAILED(result)) return result;
  }
  const host::ComPtr<IUnknown> hit = host::ComPtr<IUnknown>::Adopt(found);
  if (hit) {
    service_->SetHandleCursorAt(hit.Get(), keyPoint);
    if (keyPoint != kWholeElement) {
      if (crossCursor_ == nullptr) crossCursor_ = LoadCursor(nullptr, IDC_CROSS);
      if (currentCursor_ != crossCursor_) {
        SetCommandCursor(crossCursor_);
        currentCursor_ = crossCursor_;
      }
    }
  }
  if (point == lastPoint_) return S_OK;
  const HRESULT highlighted = picker_.HighlightAt(view_, point);
  if (window != nullptr) {
    if (FAILED(highlighted) || hit) {
      KillTimer(window, kPickPauseTimer);
    } else {
      // Setting a timer again under the same id restarts it, so it fires only after the pointer
      // has rested for the whole interval.
      SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
    }
  }
  if (!hit || keyPoint == kWholeElement) SetIdleCursor();
  return Refresh();
}

// Hands a body drag over to the drag and drop command once the pointer leaves the view's window.
// The edges count as inside: with a frame from 100 to 500, x = 500 stays and 501 leaves.
HRESULT NWArrowCmd2d::DragOutIfOutside(ViewPoint point) {
  const HWND window = ViewWindow();
  if (window == nullptr || SelectedCount() == 0) return S_OK;
  POINT screen{point.x, point.y};
  RECT frame{};
  if (!ClientToScreen(window, &screen) || !GetWindowRect(window, &frame)) return S_OK;
  if (screen.x >= frame.left && screen.x <= frame.right && screen.y >= frame.top && screen.y <= frame.bottom) {
    return S_OK;
  }
  // The drop at the press point puts the selection back where it was.
  HRESULT result = ButtonUp(WM_LBUTTONUP, pressKeyFlags_, fenceCorner_);
  if (FAILED(result)) return result;
  host::ComPtr<IZCommand> command;
  result = ZCoCreateInstance(host::CLSID_DragDropCommand, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                             reinterpret_cast<void**>(command.Out()));
  if (FAILED(result)) {
    RCfatalerr(host::CLSID_DragDropCommand, 1, result, "NWARR2D", kDragOutLine);
    return result;
  }
  return commandManager_ != nullptr ? commandManager_->StartCommand(command.Get(), &host::CLSID_DragDropCommand, 0)
                                    : S_FALSE;
}

// A release acts only if it belongs to the button last pressed and no double click has dealt with
// the press. EndPress runs either way, so one release uses up the press.
HRESULT NWArrowCmd2d::ButtonUp(UINT message, WPARAM keyFlags, ViewPoint point) {
  HRESULT result = S_OK;
  if (message == expectedButtonUp_ && doubleClickHandled_ == 0) result = ReleaseByState(message, keyFlags, point);
  EndPress();
  if (FAILED(result)) state_ = kToolBlocked;
  return result;
}

HRESULT NWArrowCmd2d::ReleaseByState(UINT message, WPARAM keyFlags, ViewPoint point) {
  HRESULT result = S_OK;
  switch (SelectToolStateOf(state_).onRelease) {
    case ReleaseAction::kDropHandle:
      result = service_->EndHandleDrag(point.x, point.y);
      break;
    case ReleaseAction::kTakeFence: {
      std::vector<host::ComPtr<IUnknown>> elements;
      result = picker_.FenceSelect(view_, pressPoint_, fenceCorner_, &elements);
      if (!elements.empty()) HideRibbon();
      // The fence is erased even when the selection failed, so it does not stay on the view.
      fence_.EraseFence(view_);
      if (SUCCEEDED(result)) result = AddList(keyFlags, std::move(elements));
      break;
    }
    case ReleaseAction::kDropBody:
      // Dropped once: the body drag ends here and nowhere else.
      result = service_->EndBodyDrag(point.x, point.y);
      bodyElement_.Reset();
      break;
    case ReleaseAction::kPassOn:
      break;
    case ReleaseAction::kClearSelection:
      result = ClearSelection();
      break;
    case ReleaseAction::kClickElement:
      result = ClickOnElement();
      break;
  }
  // Every change of the select set is announced, so the handles follow it.
  if (selectSetMarked_ != 0) {
    const HRESULT announced = Announce();
    if (SUCCEEDED(result)) result = announced;
  }
  LRESULT answer = 0;
  service_->WindowMessage(document_, view_, message, keyFlags, MAKELPARAM(point.x, point.y), &answer);
  state_ = kToolReady;
  return result;
}

// Finishes a press that never became a drag. With A, B and C selected, a plain click on B leaves
// only B, while a Ctrl click on B leaves A and C.
HRESULT NWArrowCmd2d::ClickOnElement() {
  IUnknown* current = nullptr;
  service_->GetCurrentElement(&current);
  // The press resets the current element and names one only when it found it already selected, so
  // without one there is nothing to undo or narrow.
  if (current == nullptr) return S_OK;
  const host::ComPtr<IUnknown> element = host::ComPtr<IUnknown>::Share(current);
  if ((pressKeyFlags_ & kShiftOrControl) != 0) return RemoveFromSelection(element.Get());
  if (SelectedCount() < 2) return S_OK;
  HRESULT result = IsSelected(element.Get()) ? RemoveFromSelection(element.Get()) : S_OK;
  if (SUCCEEDED(result)) result = ClearSelection();
  const LONG pair[2] = {pressPoint_.x, pressPoint_.y};
  return FAILED(result) ? result : AddToSelection(element.Get(), pair);
}

void NWArrowCmd2d::EndPress() {
  expectedButtonUp_ = 0;
  doubleClickHandled_ = 0;
  if (captured_ != 0) {
    ReleaseCapture();
    captured_ = 0;
  }
  // With the handles hidden no hover puts the pointer's own cursor back.
  if (handlesShown_ == -1) SetIdleCursor();
}

HRESULT NWArrowCmd2d::RightButtonDown(WPARAM keyFlags, ViewPoint point) {
  if (listShown_ != 0) return S_OK;
  expectedButtonUp_ = WM_RBUTTONUP;
  pressPoint_ = fenceCorner_ = lastPoint_ = point;
  pressKeyFlags_ = keyFlags;
  state_ = kPressedBit;
  KillPauseTimer();
  int listOpened = 0;
  host::ComPtr<IUnknown> picked;
  HRESULT result = picker_.PickAt(view_, point, &listOpened, picked.Out());
  listShown_ = listOpened;
  if (FAILED(result) || listShown_ != 0) return result;
  if (!picked) {
    state_ |= kRightEmptyBit;
    // This change is not announced here; the mark stays set and ReleaseByState announces it.
    result = ClearSelection();
  } else {
    HideRibbon();
    const bool adds = (keyFlags & kShiftOrControl) != 0;
    if (adds) {
      state_ |= kBodyBit;
      if (ViewWindow() != nullptr) {
        SetCapture(ViewWindow());
        captured_ = 1;
      }
    }
    // A right press on a selected element keeps the whole selection, so it can act on several
    // elements.
    if (IsSelected(picked.Get())) {
      service_->SelectCurrentElement(picked.Get());
    } else {
      if (!adds) result = ClearSelection();
      if (SUCCEEDED(result)) result = AddToSelection(picked.Get(), nullptr);
      if (SUCCEEDED(result)) result = Announce();
    }
  }
  LRESULT answer = 0;
  service_->WindowMessage(document_, view_, WM_RBUTTONDOWN, keyFlags, MAKELPARAM(point.x, point.y), &answer);
  return result;
}

// Runs once the pointer has rested: if two or more elements lie under lastPoint_, the cursor
// changes to show that there is a choice.
HRESULT NWArrowCmd2d::Timer(UINT_PTR id) {
  if (id != kPickPauseTimer) return S_FALSE;
  if (state_ != kToolBlocked) {
    unsigned candidates = 0;
    const HRESULT result = picker_.CountCandidatesAt(view_, lastPoint_, &candidates);
    if (FAILED(result) || candidates < 2) {
      SetIdleCursor();
    } else if (candidatesCursorShown_ == nullptr || GetCursor() != candidatesCursorShown_) {
      if (SUCCEEDED(LoadCommandCursor(candidatesCursorId_))) candidatesCursorShown_ = GetCursor();
    }
  }
  // Hover compares against currentCursor_ before setting the cross; without this update it could
  // take the cross for still shown and skip it.
  currentCursor_ = GetCursor();
  // A window timer repeats until it is killed, so this makes it fire once per pause.
  KillPauseTimer();
  return S_OK;
}

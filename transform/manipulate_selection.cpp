// The transform base's window messages: the selection step (hover, pick,
// pick list, fence, Shift and Ctrl to keep selecting), the pause cursor,
// the copy toggle held by Ctrl, and the right click and Esc that abandon.
#include <algorithm>
#include <cmath>

#include "framework/locate/view_conversions.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/button.h"
#include "host/curves2d/box2d.h"
#include "host/vecmath/tolerance.h"
#include "platform/win32/cursor.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"
#include "transform/manipulate_target.h"

BEGIN_MESSAGE_MAP(ManipulateTarget, SkMsgTarget)
  MapMouse<&ManipulateTarget::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&ManipulateTarget::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&ManipulateTarget::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&ManipulateTarget::OnMouseMove>(WM_MOUSEMOVE),
  MapKey<&ManipulateTarget::OnKeyDown>(WM_KEYDOWN),
  MapKey<&ManipulateTarget::OnKeyUp>(WM_KEYUP),
  MapTimer<&ManipulateTarget::OnTimer>(),
  MapMessage<&ManipulateTarget::OnListHighlight>(0x489),
  MapMessage<&ManipulateTarget::OnListChosen>(0x48A),
END_MESSAGE_MAP()

namespace {

// Shared by the four commands: only one of them receives keys at a time.
bool g_shiftDown = false;
bool g_ctrlDown = false;
// The copy toggle's state when Ctrl went down; OnKeyUp reads it to know whether the press was
// Ctrl's doing and has to be taken back.
bool g_copyWasPressed = false;

constexpr char kFenceBoxType = 'i';

HWND ViewWindowOf(IZView* view) {
  HWND window = nullptr;
  if (view != nullptr) view->GetWindow(&window);
  return window;
}

}  // namespace

// Restarted on each move during selection, so OnTimer runs once the pointer has rested for the
// whole interval.
void ManipulateTarget::SetPauseTimer() {
  const HWND window = ViewWindowOf(view_);
  KillTimer(window, kPickPauseTimer);
  SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
}

void ManipulateTarget::KillPauseTimer() { KillTimer(ViewWindowOf(view_), kPickPauseTimer); }

void ManipulateTarget::SetStepCursor() {
  const HCURSOR wanted = step_ == 0 ? selectCursor_ : pointCursor_;
  // Sets the cursor just when it differs from the current one, and leaves it alone when the wanted
  // cursor is null.
  if (wanted != nullptr && GetCursor() != wanted) SetCommandCursor(wanted);
}

void ManipulateTarget::ShowFence(POINT corner) {
  HideFence();
  // The corner is stored before the early returns below, so a fence too thin to draw still selects
  // with its true corners on release.
  fenceCorner_ = corner;
  fenceShown_ = 1;
  Point2d from{}, to{};
  const ViewPoint start{fenceStart_.x, fenceStart_.y};
  const ViewPoint end{corner.x, corner.y};
  ConvertViewToWorld(viewGraphics_, &start, &from);
  ConvertViewToWorld(viewGraphics_, &end, &to);
  const double tolerance = GetDistanceTolerance();
  // Measured in world units after the conversion: a fence flat in either direction has no box to
  // show.
  if (std::abs(from.x - to.x) < tolerance || std::abs(from.y - to.y) < tolerance) return;
  Box2d box{};
  if (CreateBox2dFromCorners(&box, from, to) != 0) return;
  fenceDisplay_.SetGeometry(view_, 1, &box, kFenceBoxType, 1, 0, 0);
}

void ManipulateTarget::HideFence() { fenceDisplay_.ClearGeometries(view_, 1); }

void ManipulateTarget::OnMouseMove(UINT flags, POINT point) {
  pointerMoved_ = 1;
  lastPointer_ = point;
  if (step_ == 0) {
    // The old highlight goes first, so moving off an element leaves nothing lit.
    picker_.ClearHighlight();
    picker_.HighlightAtPoint(view_, point.x, point.y);
    SetPauseTimer();
    pointInputEnabled_ = 0;
    // The first move with the button held turns the click into a fence, with no minimum distance.
    // The flag then lasts until OnLButtonUp, even when later moves come back to the start.
    if ((flags & MK_LBUTTON) != 0 && !pickListShown_) dragging_ = 1;
    if (dragging_) {
      ShowFence(point);
    } else {
      fenceShown_ = 0;
    }
  } else {
    pointInputEnabled_ = 1;
  }
  ShowStepPrompt();
  SetStepCursor();
  Refresh();
}

// Just records what lies under the pointer; the selection changes in OnLButtonUp, once it is known
// whether this was a click or a fence. If a pick list opens, OnListChosen finishes the pick
// instead.
void ManipulateTarget::OnLButtonDown(UINT, POINT point) {
  if (pickListShown_ || step_ != 0) return;
  fenceStart_ = fenceCorner_ = point;
  KillPauseTimer();
  int listShown = 0;
  IUnknown** elements = nullptr;
  int count = 0;
  pickedElement_.Reset();
  if (FAILED(picker_.PickAtPoint(view_, point.x, point.y, &listShown, &elements, &count))) return;
  pickListShown_ = listShown;
  // The array and its references belong to this method: the first element is kept as the pick, the
  // others are released, and the array is deleted after them.
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      pickedElement_ = host::ComPtr<IUnknown>::Adopt(elements[i]);
    } else {
      elements[i]->Release();
    }
  }
  delete[] elements;
}

void ManipulateTarget::OnLButtonUp(UINT, POINT) {
  if (pickListShown_) return;
  if (step_ != 0) {
    pointInputEnabled_ = 1;
    return;
  }
  KillPauseTimer();
  // The drawn fence goes first, but dragging_ must stay set until ToggleSelection has read it to
  // choose between the fence and the picked element.
  if (dragging_) HideFence();
  ToggleSelection();
  dragging_ = 0;
}

// Toggles what the click or fence took, then starts the manipulation unless
// Shift or Ctrl asks for more selecting.
HRESULT ManipulateTarget::ToggleSelection() {
  std::vector<host::ComPtr<IUnknown>> elements;
  if (dragging_) {
    FenceSelect(&elements);
  } else if (pickedElement_) {
    elements.push_back(pickedElement_);
  }
  pickedElement_.Reset();
  HRESULT result = S_OK;
  for (const host::ComPtr<IUnknown>& element : elements) {
    result = ToggleElement(element.Get());
    if (FAILED(result)) break;
  }
  LONG count = 0;
  if (SUCCEEDED(result)) result = selectSet_->GetCount(&count);
  // The set's count decides, not what was just picked: clicking the one selected element again
  // empties the set and selection goes on.
  if (SUCCEEDED(result) && count > 0) {
    haveSelection_ = 1;
    // With Shift or Ctrl down the start is put off, and OnKeyUp makes it when the last of the two
    // is released.
    if (!g_shiftDown && !g_ctrlDown) {
      result = BeginManipulation();
      if (FAILED(result)) dragging_ = 0;
      if (SUCCEEDED(result) && haveSelection_) pointInputEnabled_ = 1;
    }
  } else {
    haveSelection_ = 0;
  }
  // Point input still off means selection continues, so the pause timer runs again for the next
  // pick.
  if (!pointInputEnabled_) SetPauseTimer();
  return result;
}

HRESULT ManipulateTarget::ToggleElement(IUnknown* element) {
  // The set is asked by COM identity, so an element reached through different interfaces is
  // recognized as the same one.
  const auto identity = host::IdentityOf(element);
  HRESULT result = selectSet_->Contains(identity.Get());
  if (result == S_FALSE) {
    result = selectSet_->Add(identity.Get());
    if (SUCCEEDED(result)) sourceDisplay_.AddElement(identity.Get(), 1);
  } else if (result == S_OK) {
    result = selectSet_->Remove(identity.Get());
    if (SUCCEEDED(result)) sourceDisplay_.RemoveElement(identity.Get(), 1);
  }
  // E_FAIL is passed over, so the remaining elements of a fence are still toggled; another failure
  // ends the caller's loop.
  return result == E_FAIL ? S_OK : result;
}

// The top-level elements wholly inside the fence widened by the aperture.
HRESULT ManipulateTarget::FenceSelect(std::vector<host::ComPtr<IUnknown>>* elements) {
  SkMultiLocator locator;
  locator.SetAcceptableInterface(&IZGraphicObject::iid);
  // The fence may be dragged in any direction, so the corners are ordered first. From x 120 to x
  // 40 with a zone of 5, the search runs from 35 to 125.
  const int left = std::min(fenceStart_.x, fenceCorner_.x) - toleranceZone_;
  const int right = std::max(fenceStart_.x, fenceCorner_.x) + toleranceZone_;
  const int top = std::min(fenceStart_.y, fenceCorner_.y) - toleranceZone_;
  const int bottom = std::max(fenceStart_.y, fenceCorner_.y) + toleranceZone_;
  HRESULT result = locator.LocateInRectangle(view_, 2, left, top, right, bottom);
  if (FAILED(result)) return result;
  int next = 0;
  LocateHit hit{};
  while (locator.FindHitAtLevel(0, next, &next, &hit) == S_OK) {
    // Crossing the fence is not enough; the inside bit must be set. Share gives the list a
    // reference of its own, because the hit's is given up on the next line.
    if ((hit.fenceRelation & kFenceInside) != 0) elements->push_back(host::ComPtr<IUnknown>::Share(hit.element));
    ReleaseHitElement(&hit);
  }
  return S_OK;
}

// Two or more candidates under the resting pointer show the cursor that offers the pick list; with
// fewer the selection cursor returns.
void ManipulateTarget::OnTimer(UINT_PTR id) {
  if (id != kPickPauseTimer) return;
  unsigned count = 0;
  picker_.CountCandidatesAtPoint(view_, lastPointer_.x, lastPointer_.y, &count);
  if (count < 2) {
    if (GetCursor() != selectCursor_) SetCommandCursor(selectCursor_);
  } else {
    // Loaded at the first need and read back through GetCursor, then kept for later pauses. If
    // loading fails, the cursor stays as it is.
    if (candidatesCursor_ == nullptr && SUCCEEDED(LoadCommandCursor(candidatesCursorId_))) {
      candidatesCursor_ = GetCursor();
    }
    if (candidatesCursor_ != nullptr) SetCommandCursor(candidatesCursor_);
  }
  // Makes the timer fire once per pause; the next move in the selection step starts it again.
  KillPauseTimer();
}

LRESULT ManipulateTarget::OnListHighlight(WPARAM item, LPARAM) {
  picker_.HighlightListItem(static_cast<int>(item));
  Refresh();
  return 0;
}

// A choice in the list bar counts as the click it stood in for.
LRESULT ManipulateTarget::OnListChosen(WPARAM item, LPARAM) {
  // Cleared even when the choice fails, because the mouse button handlers ignore clicks while it
  // is set.
  pickListShown_ = 0;
  IUnknown* chosen = nullptr;
  if (SUCCEEDED(picker_.AcceptListItem(static_cast<int>(item), &chosen)) && chosen != nullptr) {
    pickedElement_ = host::ComPtr<IUnknown>::Adopt(chosen);
    ToggleSelection();
  }
  return 0;
}

void ManipulateTarget::OnKeyDown(UINT key, UINT repeat, UINT) {
  if (key == VK_SHIFT) g_shiftDown = true;
  if (key != VK_CONTROL) return;
  // Holding Ctrl repeats this message. Just the first press may read the toggle; a repeat would
  // find the check set below and take it for the user's own.
  const bool first = !g_ctrlDown && repeat <= 1;
  g_ctrlDown = true;
  const HWND toggle = CopyToggle();
  if (!first || step_ == 0 || toggle == nullptr) return;
  g_copyWasPressed = ReadCopyToggle() != 0;
  if (!g_copyWasPressed) SendMessage(toggle, BM_SETCHECK, BST_CHECKED, 0);
}

void ManipulateTarget::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  // The preview is undone before the base class gets the key at the end.
  if (key == VK_ESCAPE) UndoPreview();
  if (key == VK_SHIFT || key == VK_CONTROL) {
    if (key == VK_SHIFT) g_shiftDown = false;
    if (key == VK_CONTROL) {
      g_ctrlDown = false;
      // If copy was off, Ctrl turned it on and its release turns it off again. If it was already
      // on, both press and release leave it alone.
      if (step_ != 0 && !g_copyWasPressed && CopyToggle() != nullptr) {
        SendMessage(CopyToggle(), BM_SETCHECK, ReadCopyToggle() ? BST_UNCHECKED : BST_CHECKED, 0);
      }
    }
    // Makes the start that ToggleSelection put off, once neither key is down. No click follows
    // here, so the step, prompt and dynamics are brought up to date at once.
    if (step_ == 0 && haveSelection_ && !g_shiftDown && !g_ctrlDown) {
      HRESULT result = BeginManipulation();
      if (SUCCEEDED(result) && haveSelection_) {
        pointInputEnabled_ = 1;
        result = NextStep();
        if (SUCCEEDED(result)) result = ShowStepPrompt();
        if (SUCCEEDED(result)) UpdateDynamics();
      }
    }
  }
  ZMsgTarget::OnKeyUp(key, repeat, flags);
}

void ManipulateTarget::OnRButtonUp(UINT, POINT) {
  Abandon();
  // Tested after Abandon, so its state at that point decides: with point input off there are no
  // steps to restart.
  if (!pointInputEnabled_) return;
  RestartSteps();
  ShowStepPrompt();
}

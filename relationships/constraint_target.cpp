// The relationship commands' pointing: hover, pause, pick, candidate bar and
// right click, and the step loop every command runs after them.
#include "relationships/constraint_target.h"

#include <string>

#include "framework/command/interface_holder.h"
#include "framework/command/locate_cursor.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "host/control/select_cntl.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_group.h"
#include "platform/com/bstr.h"
#include "platform/win32/message_box.h"
#include "platform/win32/timer.h"

// Turns mouse, timer and candidate bar messages into picks and runs the command's steps after
// them. Moves highlight what is under the mouse and start a pause timer, which changes the cursor
// when several elements lie there. A click fills pick_ directly or, through the bar, in
// OnListChoice, and then ProcessPick runs. A command such as SkColCmd ends that with FinishPick,
// which leads to UpdateSteps, where IsReady, CreateRelationship and ShowStepPrompt follow each
// other. While listShown_ is set, moves and clicks are ignored.
IMPLEMENT_DYNAMIC(ConstraintTarget, SkMsgTarget)

BEGIN_MESSAGE_MAP(ConstraintTarget, SkMsgTarget)
  MapMouse<&ConstraintTarget::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&ConstraintTarget::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&ConstraintTarget::OnMouseMove>(WM_MOUSEMOVE),
  MapTimer<&ConstraintTarget::OnTimer>(),
  MapMessage<&ConstraintTarget::OnListHighlight>(kSelectCntlButtonPointed),
  MapMessage<&ConstraintTarget::OnListChoice>(kSelectCntlButtonChosen),
END_MESSAGE_MAP()

namespace {
constexpr int kRefusedMessageId = 12033;
constexpr LONG kSmallestZone = 3;
constexpr LONG kLargestZone = 12;
// The candidates cursor of each tolerance zone, from zone 3 on; unlike the
// locate cursor it does not change with the sheet colour.
constexpr int kCandidatesCursors[] = {1037, 1039, 1041, 1043, 1045, 1047, 1049, 1031, 1033, 1035};
// One cursor for each zone: 12 - 3 + 1 = 10. A limit changed without the table stops the build
// instead of letting the lookup run past the end.
static_assert(std::size(kCandidatesCursors) == kLargestZone - kSmallestZone + 1);
constexpr int kRecentLimit = 5;
constexpr unsigned kCandidateLimit = 1;

int CandidatesCursorId(LONG zone) {
  // Zones outside the table take its nearest end: zone 5 gives index 2 and cursor 1041, zone 20
  // counts as 12 and gives index 9 and cursor 1035.
  const LONG clamped = zone < kSmallestZone ? kSmallestZone : (zone > kLargestZone ? kLargestZone : zone);
  return kCandidatesCursors[clamped - kSmallestZone];
}

}  // namespace

host::ComPtr<IUnknown> ElementIdentity(IUnknown* element) { return host::IdentityOf(element); }

bool AnswersInterface(IUnknown* element, const IID& iid) {
  if (element == nullptr) return false;
  IUnknown* answer = nullptr;
  if (FAILED(element->QueryInterface(iid, reinterpret_cast<void**>(&answer))) || answer == nullptr) return false;
  // Only the answer matters, so the reference gained by the query is given back at once.
  answer->Release();
  return true;
}

ConstraintTarget::ConstraintTarget() { LoadStrings(1, &kRefusedMessageId, &refusedText_); }

ConstraintTarget::~ConstraintTarget() {
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
}

void ConstraintTarget::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// Windows can send WM_MOUSEMOVE although the mouse has not moved. Without the position test such a
// message would restart the pause timer and the candidates cursor might not appear.
bool ConstraintTarget::IgnoresMoveTo(POINT point) const {
  return listShown_ != 0 || (point.x == mousePoint_.x && point.y == mousePoint_.y);
}

HRESULT ConstraintTarget::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  highlightList_.Attach(view_, 1);
  selectionList_.Attach(view_, 1);
  result = relationPrefs_.GetToleranceZone(&toleranceZone_);
  if (SUCCEEDED(result)) result = relationPrefs_.GetShowRelationshipOnPause(&pauseOption_);
  COLORREF sheet = 0;
  if (SUCCEEDED(result)) result = SkColorPrefs().GetColor(kSheetColor, &sheet);
  if (FAILED(result)) return result;
  // Kept because hovering, the pause timer and the bar's choice all return to this cursor. It
  // depends on both the zone and the sheet colour, so those are read first.
  locateCursorId_ = LocateCursorId(toleranceZone_, sheet);
  result = LoadCommandCursor(locateCursorId_);
  candidatesCursorShown_ = 0;
  return result;
}

HRESULT ConstraintTarget::Deactivate(LONG flags) {
  // A pause timer left running would reach the next command of the view.
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  HRESULT result = S_OK;
  // A command that keeps its picks while suspended retains operands and step, but the current pick
  // and the highlights are dropped below in either case.
  if (!KeepsPicksWhileSuspended()) {
    result = ReleaseOperands();
    ResetSteps();
  }
  const HRESULT reset = ResetPick();
  if (SUCCEEDED(result)) result = reset;
  // The association step, hooks and ribbons go with the command in any case.
  const HRESULT base = SkMsgTarget::Deactivate(flags);
  return FAILED(result) ? result : base;
}

// Call this after Activate has read the tolerance zone, which is passed on here. `accept` gets
// this object back as its first argument.
HRESULT ConstraintTarget::SetupPickSelector(PickAcceptCallback accept) {
  return pickSelector_.Setup(kRecentLimit, 0, static_cast<int>(toleranceZone_), view_, views_, nullptr, kCandidateLimit,
                             this, accept);
}

// Each step runs even if an earlier one failed, and the first failure is returned. Refresh comes
// last so that the view shows the emptied lists.
HRESULT ConstraintTarget::ResetPick() {
  pick_.Reset();
  HRESULT result = highlightList_.RemoveAllElements(1);
  const HRESULT selection = selectionList_.RemoveAllElements(1);
  if (SUCCEEDED(result)) result = selection;
  const HRESULT hover = pickSelector_.ClearHighlight();
  if (SUCCEEDED(result)) result = hover;
  const HRESULT refreshed = Refresh();
  return SUCCEEDED(result) ? refreshed : result;
}

HRESULT ConstraintTarget::HighlightAtMouse(HWND window) {
  const HRESULT result = pickSelector_.HighlightAtPoint(view_, mousePoint_.x, mousePoint_.y);
  if (FAILED(result)) return result;
  // Started only after a successful highlight; OnTimer fires once the mouse has rested for the set
  // time.
  SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
  return refreshOnHover_ != 0 ? Refresh() : S_OK;
}

void ConstraintTarget::OnMouseMove(UINT, POINT point) {
  if (IgnoresMoveTo(point)) return;
  HoverAt(point);
  // The step loop also runs on moves, so operands that are complete lead to a creation here
  // without another click.
  UpdateSteps();
}

void ConstraintTarget::HoverAt(POINT point) {
  mousePoint_ = point;
  if (candidatesCursorShown_ != 0) {
    candidatesCursorShown_ = 0;
    if (FAILED(LoadCommandCursor(locateCursorId_))) return;
  }
  const HWND window = ViewWindow();
  if (window == nullptr) return;
  KillTimer(window, kPickPauseTimer);
  // With this option the search waits for OnIdle, so a run of moves costs one highlight at the
  // last position.
  if (pauseOption_ != 0) {
    hoverPending_ = 1;
    return;
  }
  HighlightAtMouse(window);
}

HRESULT ConstraintTarget::OnIdle(LONG) {
  if (mousePoint_.x != idlePoint_.x || mousePoint_.y != idlePoint_.y) idlePoint_ = mousePoint_;
  if (pauseOption_ != 0 && hoverPending_ != 0) {
    const HWND window = ViewWindow();
    // hoverPending_ stays set here, so the highlight is tried again at the next idle call.
    if (window == nullptr) return 1;
    hoverPending_ = 0;
    HighlightAtMouse(window);
  }
  return 1;
}

void ConstraintTarget::OnTimer(UINT_PTR id) {
  if (id != kPickPauseTimer) {
    Default();
    return;
  }
  const HWND window = ViewWindow();
  if (window == nullptr) return;
  // One change of cursor a pause.
  KillTimer(window, kPickPauseTimer);
  unsigned count = 0;
  if (FAILED(pickSelector_.CountCandidatesAtPoint(view_, mousePoint_.x, mousePoint_.y, &count))) return;
  // The candidates cursor needs a real choice: with one element or none the locate cursor is
  // shown.
  if (count < 2) {
    LoadCommandCursor(locateCursorId_);
    return;
  }
  // The flag is set only if the cursor was loaded, because HoverAt uses it to decide whether to
  // change back.
  if (SUCCEEDED(LoadCommandCursor(CandidatesCursorId(toleranceZone_)))) candidatesCursorShown_ = 1;
}

void ConstraintTarget::OnLButtonDown(UINT, POINT point) {
  if (listShown_ != 0) return;
  const HWND window = ViewWindow();
  if (window == nullptr) return;
  KillTimer(window, kPickPauseTimer);
  clickPoint_ = point;
  IUnknown** elements = nullptr;
  int count = 0;
  // If this opens the candidate bar, listShown_ becomes nonzero and pick_ stays empty for now; the
  // element arrives later through OnListChoice.
  const HRESULT picked = pickSelector_.PickAtPoint(view_, point.x, point.y, &listShown_, &elements, &count);
  // Emptied before the result is looked at, so a failed or empty click cannot pass on the former
  // element.
  pick_.Reset();
  if (SUCCEEDED(picked) && listShown_ == 0 && elements != nullptr && count > 0 && elements[0] != nullptr) {
    pick_ = ElementIdentity(elements[0]);
  }
  // The command takes one element a click; the others go back.
  for (int i = 0; elements != nullptr && i < count; ++i) {
    if (elements[i] != nullptr) elements[i]->Release();
  }
  delete[] elements;
  // Called even without a pick, since a command may take an inferred key point instead, as
  // SkColCmd does.
  ProcessPick();
}

void ConstraintTarget::OnRButtonUp(UINT, POINT) {
  if (listShown_ != 0) return;
  const HWND window = ViewWindow();
  if (window == nullptr) return;
  KillTimer(window, kPickPauseTimer);
  // Restarted so that the candidates cursor can still appear if the mouse stays where it was
  // right-clicked.
  SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
  ResetPick();
  StartOver();
}

HRESULT ConstraintTarget::StartOver() {
  ReleaseOperands();
  ResetSteps();
  return UpdateSteps();
}

LRESULT ConstraintTarget::OnListHighlight(WPARAM button, LPARAM) {
  if (SUCCEEDED(pickSelector_.HighlightListItem(static_cast<int>(button)))) Refresh();
  return 0;
}

LRESULT ConstraintTarget::OnListChoice(WPARAM button, LPARAM) {
  // Cleared before ProcessPick so that mouse messages count again from the next step on.
  listShown_ = 0;
  IUnknown* element = nullptr;
  pickSelector_.AcceptListItem(static_cast<int>(button), &element);
  pick_ = ElementIdentity(element);
  // pick_ holds its own reference by now, so the one from AcceptListItem is given back.
  if (element != nullptr) element->Release();
  if (SUCCEEDED(LoadCommandCursor(locateCursorId_))) ProcessPick();
  return 0;
}

HRESULT ConstraintTarget::OnViewChange(LONG first, LONG second, LONG third) {
  const HRESULT result = SkMsgTarget::OnViewChange(first, second, third);
  return SUCCEEDED(result) ? Refresh() : result;
}

HRESULT ConstraintTarget::ProcessPick() { return E_NOTIMPL; }

HRESULT ConstraintTarget::ClearHover() {
  const HRESULT result = highlightList_.RemoveAllElements(1);
  const HRESULT cleared = pickSelector_.ClearHighlight();
  return FAILED(result) ? result : cleared;
}

// Returns the first failure but runs everything. pick_ is emptied last, after the steps have run.
HRESULT ConstraintTarget::FinishPick(HRESULT result) {
  const HRESULT refreshed = Refresh();
  if (SUCCEEDED(result)) result = refreshed;
  const HRESULT updated = UpdateSteps();
  if (SUCCEEDED(result)) result = updated;
  pick_.Reset();
  return result;
}

HRESULT ConstraintTarget::UpdateSteps() {
  // CreateRelationship has to clear the operands when it succeeds, as SkColCmd does through
  // FinishCreation. Otherwise IsReady would stay true and the next mouse move would create the
  // relationship again.
  if (IsReady() != 0) {
    if (FAILED(CreateRelationship())) {
      MessageBeep(0xFFFFFFFF);
      ReleaseOperands();
      ResetSteps();
    }
  }
  return ShowStepPrompt();
}

HRESULT ConstraintTarget::GetRelationshipGroup(IUnknown** group) {
  *group = nullptr;
  if (view_ == nullptr) return E_FAIL;
  InterfaceHolder<IUnknown> document;
  HRESULT result = view_->GetDocument(document.Out());
  if (FAILED(result)) return result;
  // The query's reference passes to the caller, who must release the group. The document's own
  // reference ends with the holder.
  return document->QueryInterface(IZGroup::iid, reinterpret_cast<void**>(group));
}

HRESULT ConstraintTarget::FinishCreation(bool refused) {
  HRESULT result = Recompute();
  const HRESULT released = ReleaseOperands();
  if (SUCCEEDED(result)) result = released;
  const HRESULT reset = ResetSteps();
  if (SUCCEEDED(result)) result = reset;
  // Shown last because the message box handles messages while it is open, and by then the operands
  // and steps must already be reset.
  if (refused) ShowRefusal();
  return result;
}

HRESULT ConstraintTarget::ShowRefusal() {
  InterfaceHolder<IZApplication> application;
  std::string caption;
  // Without the application or its caption the message still appears, with an empty title.
  if (SUCCEEDED(GetAppObject(IZApplication::iid, application.OutVoid())) && application) {
    BSTR text = nullptr;
    if (SUCCEEDED(application->GetCaption(&text))) caption = platform::BstrToUtf8(text);
    // SysFreeString accepts null, so this also covers a failed GetCaption.
    SysFreeString(text);
  }
  MessageBox(nullptr, refusedText_.Narrow().c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  return S_OK;
}

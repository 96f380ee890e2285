// The select tool's life under the host's calls, the window messages it
// takes, its ribbon, cursors and the showing and hiding of the handles.
#include "editing/nw_arrow_command.h"

#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/locate/zone_cursors.h"
#include "framework/modify/sk_modify.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "platform/win32/cursor.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/registered_messages.h"
#include "platform/win32/timer.h"

IMPLEMENT_DYNCREATE(NWArrowCmd2d, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_NWArrowCmd2d, RUNTIME_CLASS(NWArrowCmd2d)};

// These lie above WM_USER (1024) and arrive through WindowMessage like ordinary window messages.
// The two list messages carry the item number in wParam.
constexpr UINT kShowHandlesNotification = 1124;
constexpr UINT kHideHandlesNotification = 1125;
constexpr UINT kHighlightListItem = 1161;
constexpr UINT kAcceptListItem = 1162;

// The number is assigned by Windows at run time, so it can't be a case label and WindowMessage
// compares it before its switch. The static registers the name once, on the first call.
UINT ViewSetTransitionMessage() {
  static const UINT message = RegisterWindowMessage("ZViewSetTransition");
  return message;
}

}  // namespace

NWArrowCmd2d::NWArrowCmd2d() : service_(new MasterServiceCommand) { alwaysDeliver_ = 1; }

// Members would otherwise be destroyed only after this body has run. The resets let go of the
// element and the ribbon, which was given a pointer to this tool, before the service is released.
// The service is reference counted, so it is released and not deleted.
NWArrowCmd2d::~NWArrowCmd2d() {
  bodyElement_.Reset();
  ribbon_.reset();
  service_->CommandInterface()->Release();
}

void NWArrowCmd2d::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT NWArrowCmd2d::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kSelectToolCommandInfo, kind, other);
}

void NWArrowCmd2d::KillPauseTimer() {
  if (const HWND window = ViewWindow()) KillTimer(window, 1);
}

// The state leaves kToolCreated in Activate, not here; once it has, a further call answers S_FALSE
// and changes nothing. A failure on the way returns at once, leaving the later parts not set up.
HRESULT NWArrowCmd2d::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  if (state_ != kToolCreated) return S_FALSE;
  HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // If the view gives no document, toolDocument_ stays null and IsViewAcceptable then takes
  // whatever view the base class accepts.
  host::ComPtr<IUnknown> viewDocument;
  if (view_ != nullptr && SUCCEEDED(view_->GetDocument(viewDocument.Out()))) {
    toolDocument_ = host::IdentityOf(viewDocument.Get()).Get();
  }
  // Must come before SetupPicker, which is passed the tolerance_ read here.
  result = SetupCursors();
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  ribbon_ = std::make_unique<NWRibbon>(document, this, kSelectRibbonTemplate, resources, nullptr,
                                       SelectModeButtons{pickButton_, fenceButton_});
  result = picker_.SetupPicker(view_, views_, nullptr, pickMode_, fenceMode_, tolerance_);
  if (FAILED(result)) return result;
  return service_->Initialize(document, view, argument);
}

// Runs from Initialize and again at each later activation, so changed preferences take effect
// without making a new tool.
HRESULT NWArrowCmd2d::SetupCursors() {
  SkRelationPrefs relations;
  LONG zone = 4;
  // Set again because a failed call may have left another number in zone.
  if (FAILED(relations.GetToleranceZone(&zone))) zone = 4;
  tolerance_ = static_cast<int>(zone);
  SkColorPrefs colours;
  COLORREF handle = 0;
  HRESULT result = colours.GetColor(kHandleColor, &handle);
  if (FAILED(result)) return result;
  COLORREF sheet = 0;
  colours.GetColor(kSheetColor, &sheet);
  const ZoneCursorIds cursors = ZoneCursorsFor(tolerance_, sheet);
  candidatesCursorId_ = cursors.candidates;
  result = LoadCommandCursor(cursors.select);
  if (FAILED(result)) return result;
  idleCursor_ = currentCursor_ = GetCursor();
  // The zone or sheet colour may have led to another candidates cursor id, so a handle kept from
  // an earlier setup must not be reused.
  candidatesCursorShown_ = nullptr;
  crossCursor_ = nullptr;
  return S_OK;
}

// Does nothing while the idle cursor is current, or before SetupCursors has found one.
void NWArrowCmd2d::SetIdleCursor() {
  if (currentCursor_ == idleCursor_ || idleCursor_ == nullptr) return;
  SetCommandCursor(idleCursor_);
  currentCursor_ = idleCursor_;
}

// Each step runs even if an earlier one fails, so the ribbon, timer and cursor are dealt with
// regardless. The service's failure is reported ahead of the cursor's.
HRESULT NWArrowCmd2d::Deactivate(LONG flags) {
  picker_.ClearPickHighlight();
  const HRESULT result = service_->Deactivate(flags);
  HideRibbon();
  KillPauseTimer();
  const HRESULT restored = RestoreCursor();
  return FAILED(result) ? result : restored;
}

HRESULT NWArrowCmd2d::Activate(LONG flags) {
  // On the first activation Initialize has just loaded the cursors. Later ones load them again,
  // since Deactivate restored the cursor.
  HRESULT result = state_ != kToolCreated ? SetupCursors() : S_OK;
  if (SUCCEEDED(result)) result = service_->Activate(flags);
  if (SUCCEEDED(result)) result = Resynchronise();
  // The ribbon comes last because its test reads the modify command and the selected count, which
  // the service and Resynchronise may have changed.
  if (SUCCEEDED(result)) ShowRibbonWhenIdle();
  state_ = SUCCEEDED(result) ? kToolReady : kToolBlocked;
  return result;
}

void NWArrowCmd2d::HideRibbon() {
  if (ribbon_ && ribbon_->IsHidden() == 0) ribbon_->Hide();
}

void NWArrowCmd2d::ShowRibbonWhenIdle() {
  if (ribbon_ && service_->HasModifyCommand() == 0 && SelectedCount() == 0 && ribbon_->IsHidden() != 0 &&
      handlesShown_ == 1) {
    ribbon_->Show();
  }
}

HRESULT NWArrowCmd2d::OnIdle(LONG count) {
  service_->OnIdle(count);
  if (ribbon_) ribbon_->FollowModes({pickButton_, fenceButton_});
  return S_FALSE;
}

HRESULT NWArrowCmd2d::OnViewChange(LONG first, LONG second, LONG third) {
  return state_ == kToolCreated ? S_OK : service_->OnViewChange(first, second, third);
}

// Accepts other views only when they show the tool's document. Identity pointers are compared
// because COM promises equal pointers for one object only on IUnknown.
BOOL NWArrowCmd2d::IsViewAcceptable(IZView* view) {
  if (!ZMsgTarget::IsViewAcceptable(view)) return FALSE;
  if (toolDocument_ == nullptr || view == view_) return TRUE;
  host::ComPtr<IUnknown> document;
  if (FAILED(view->GetDocument(document.Out()))) return FALSE;
  return host::IdentityOf(document.Get()).Get() == toolDocument_ ? TRUE : FALSE;
}

// Cheap when the view is unchanged, so WindowMessage can call it for each message. The base class
// goes first because the picker is then given the view_ it has set.
HRESULT NWArrowCmd2d::SetView(IZView* view) {
  if (view == nullptr || view == view_) return S_OK;
  HRESULT result = ZMsgTarget::SetView(view);
  if (SUCCEEDED(result)) result = picker_.SetPickerView(view_);
  return FAILED(result) ? result : service_->SetView(view);
}

HRESULT NWArrowCmd2d::SetDocument(IZDocument* document) {
  HRESULT result = ZMsgTarget::SetDocument(document);
  if (SUCCEEDED(result)) result = service_->SetDocument(document);
  return FAILED(result) ? result : picker_.SetPickerDocumentViews(views_);
}

HRESULT NWArrowCmd2d::SetCursor(IZDocument* document, IZView* view, HWND, int hitTest, UINT message) {
  if (state_ == kToolCreated || !IsViewAcceptable(view)) return S_FALSE;
  // Remembered for MouseActivateRule, which uses the flag once and clears it.
  setCursorFlag_ = handlesShown_ == -1 && hitTest == HTCLIENT && message == WM_MOUSEMOVE ? 1 : 0;
  const bool focused = ViewWindow() != nullptr && GetFocus() == ViewWindow();
  if ((focused || handlesShown_ == 1) && hitTest == HTCLIENT && message == WM_MOUSEMOVE) {
    if (currentCursor_ != nullptr) ::SetCursor(currentCursor_);
    return S_OK;
  }
  LRESULT answer = 0;
  // Packed as Windows packs WM_SETCURSOR: hit test in the low word, mouse message in the high
  // word.
  const HRESULT passed = service_->WindowMessage(document, view, WM_SETCURSOR, 0, MAKELPARAM(hitTest, message), &answer);
  return FAILED(passed) ? S_FALSE : S_OK;
}

// The answers are the WM_MOUSEACTIVATE codes: 1 activates, 2 activates and discards the click, 3
// does not activate. A click outside the client area gets 3. While the handles are hidden, a click
// in the client area gets 2, so it brings the window forward without also picking something.
LRESULT NWArrowCmd2d::MouseActivateRule(LPARAM lParam) {
  LRESULT answer = 1;
  if (LOWORD(static_cast<DWORD_PTR>(lParam)) != HTCLIENT) {
    answer = 3;
  } else if (setCursorFlag_ != 0 || handlesShown_ == -1) {
    answer = 2;
  }
  setCursorFlag_ = 0;
  return answer;
}

HRESULT NWArrowCmd2d::WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result) {
  // Lets a caller pass no result; the code below can then write the answer without testing for
  // null.
  LRESULT local = 0;
  LRESULT* answer = result != nullptr ? result : &local;
  *answer = 0;
  if (state_ == kToolCreated) {
    if (message == kShowHandlesNotification) handlesShown_ = 1;
    return S_OK;
  }
  // A view of another document never becomes the tool's view; its messages go to the service as
  // they came.
  if (!IsViewAcceptable(view)) return service_->WindowMessage(document, view, message, wParam, lParam, result);
  // Done before the message is handled because the point is in the client coordinates of this
  // view.
  const HRESULT viewResult = SetView(view);
  if (FAILED(viewResult)) return viewResult;
  // These macros keep the sign. With the mouse captured, a point 5 pixels left of the view is -5,
  // where LOWORD would give 65531. The point means something only for mouse messages.
  const ViewPoint point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (message == ViewSetTransitionMessage()) {
    const HRESULT cleared = ClearSelection();
    return FAILED(cleared) ? cleared : Announce();
  }
  switch (message) {
    case WM_MOUSEACTIVATE:
      *answer = MouseActivateRule(lParam);
      return S_OK;
    case WM_TIMER:
      return Timer(static_cast<UINT_PTR>(wParam));
    case WM_MOUSEMOVE:
      return MouseMove(point);
    case WM_LBUTTONDOWN:
      return LeftButtonDown(wParam, point);
    case WM_LBUTTONUP:
      // A left release is swallowed while the list is up; kAcceptListItem clears the flag.
      return listShown_ != 0 ? S_OK : ButtonUp(WM_LBUTTONUP, wParam, point);
    case WM_LBUTTONDBLCLK:
      return DoubleClick(wParam, point);
    case WM_RBUTTONDOWN:
      return RightButtonDown(wParam, point);
    case WM_RBUTTONUP:
      return ButtonUp(WM_RBUTTONUP, wParam, point);
    case kShowHandlesNotification:
      return ShowToolHandles();
    case kHideHandlesNotification:
      return HideToolHandles();
    case kIgnoreHandlesNotification:
      return S_OK;
    case kHighlightListItem: {
      listItem_ = static_cast<int>(wParam);
      const HRESULT highlighted = picker_.HighlightItem(listItem_);
      return FAILED(highlighted) ? highlighted : Refresh();
    }
    case kAcceptListItem: {
      listItem_ = static_cast<int>(wParam);
      // Both flags are set before ProcessPick runs, so it finds the list closed and the pick
      // marked as coming from it.
      listShown_ = 0;
      pickFromList_ = 1;
      host::ComPtr<IUnknown> element;
      const HRESULT accepted = picker_.AcceptItem(listItem_, element.Out());
      return FAILED(accepted) ? accepted : ProcessPick(element.Get());
    }
    case WM_COMMAND:
      // Menu commands other than the tool's mode buttons are the modify command's.
      if (FindSelectModeButton(LOWORD(wParam)) == nullptr) {
        return service_->WindowMessage(document, view, message, wParam, lParam, result);
      }
      return ModeButton(LOWORD(wParam));
    case WM_KEYUP:
      // Esc still goes on to the service after in-place activation has been left.
      if (wParam == VK_ESCAPE) LeaveInPlaceActivation();
      return service_->WindowMessage(document, view, message, wParam, lParam, result);
    default:
      // A selection change from outside (1126) is the service's, as every other message.
      return service_->WindowMessage(document, view, message, wParam, lParam, result);
  }
}

// The second way into ModeButton beside WindowMessage. Here a command that is no mode button
// answers 1 and is not passed on to the service.
LRESULT NWArrowCmd2d::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) return ModeButton(LOWORD(wParam)) == S_OK ? 0 : 1;
  return ZMsgTarget::WindowProc(message, wParam, lParam);
}

// A ribbon button sets the pick or fence mode; the checks follow at idle.
HRESULT NWArrowCmd2d::ModeButton(int button) {
  const SelectModeButton* entry = FindSelectModeButton(button);
  if (entry == nullptr) return S_FALSE;
  // Pick and fence modes are independent: a button replaces one mode and its remembered button,
  // and the other pair stays as it was.
  if (entry->setsPickMode) {
    pickMode_ = entry->mode;
    pickButton_ = button;
    picker_.SetPickMode(pickMode_);
  } else {
    fenceMode_ = entry->mode;
    fenceButton_ = button;
    picker_.SetFenceMode(fenceMode_);
  }
  if (ribbon_) ribbon_->FollowModes({pickButton_, fenceButton_});
  return S_OK;
}

HRESULT NWArrowCmd2d::ShowToolHandles() {
  if (handlesShown_ == 1) return S_FALSE;
  // Set before ShowRibbonWhenIdle, which shows the ribbon only when this is 1. The flag holds 1
  // for shown and -1 for hidden, never 0.
  handlesShown_ = 1;
  const HRESULT result = service_->ShowHandles();
  ShowRibbonWhenIdle();
  return result;
}

HRESULT NWArrowCmd2d::HideToolHandles() {
  if (handlesShown_ == -1) return S_FALSE;
  // From here on MouseActivateRule discards activating clicks, and SetCursor hands the cursor to
  // the service unless the view has the focus.
  handlesShown_ = -1;
  const HRESULT result = service_->HideHandles();
  HideRibbon();
  return result;
}

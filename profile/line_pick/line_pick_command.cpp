// Hover, pause, click and the candidate bar of the line-picking commands.
#include "profile/line_pick/line_pick_command.h"

#include <array>

#include "framework/command/locate_cursor.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "host/control/select_cntl.h"
#include "host/elements/iz_line2d.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"

// Turns mouse input into one picked line and hands it to the derived class's ActOnLine. Each real
// move highlights what lies under the pointer and restarts a pause timer; when the timer fires
// over two or more candidates, the cursor changes to show it. A press either picks an element
// directly or brings up a list, whose messages highlight and accept its items, and both ways end
// in RunAction. Activate has to come first, since it sets up the selector, the zone and the cursor
// that the handlers use.
IMPLEMENT_DYNAMIC(LinePickCommand, ZMsgTarget)

BEGIN_MESSAGE_MAP(LinePickCommand, ZMsgTarget)
  MapMouse<&LinePickCommand::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&LinePickCommand::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&LinePickCommand::OnMouseMove>(WM_MOUSEMOVE),
  MapTimer<&LinePickCommand::OnTimer>(),
  MapMessage<&LinePickCommand::OnListHighlight>(kSelectCntlButtonPointed),
  MapMessage<&LinePickCommand::OnListChoice>(kSelectCntlButtonChosen),
END_MESSAGE_MAP()

namespace {

constexpr int kRecentLimit = 5;
constexpr int kTopLevelMembers = 0;
constexpr unsigned kOneCandidate = 1;
constexpr LONG kFirstZone = 3;
constexpr LONG kLastZone = 12;
// Several-candidates cursors of the zones 3, 4, ..., 12.
constexpr std::array<int, 10> kPauseCursors = {157, 159, 161, 163, 165, 167, 169, 151, 153, 155};

}  // namespace

// The timer belongs to the window and can outlive this object, so it is stopped here as well as in
// Deactivate.
LinePickCommand::~LinePickCommand() {
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
}

// Clamps the zone to 3 to 12 and uses its distance from 3 as the index. Zone 5 gives index 2 and
// cursor 161, zone 1 is treated as 3 and gives 157, and zone 20 is treated as 12 and gives 155.
int LinePickCommand::PauseCursorId(LONG zone) {
  const LONG clamped = zone < kFirstZone ? kFirstZone : zone > kLastZone ? kLastZone : zone;
  return kPauseCursors[static_cast<std::size_t>(clamped - kFirstZone)];
}

void LinePickCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT LinePickCommand::LoadPrompt() { return LoadStrings(1, &promptId_, &prompt_); }

HRESULT LinePickCommand::Activate(LONG flags) {
  LoadPrompt();
  ShowPrompt(prompt_);
  HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  highlight_.Attach(view_, 1);
  selected_.Attach(view_, 1);
  // An unreadable preference falls back to the smallest zone, so the cursor and the selector below
  // still get a usable value.
  if (FAILED(relationPrefs_.GetToleranceZone(&zone_))) zone_ = kFirstZone;
  COLORREF sheet = 0;
  SkColorPrefs().GetColor(kSheetColor, &sheet);
  commandCursor_ = LocateCursorId(zone_, sheet);
  LoadCommandCursor(commandCursor_);
  result = selector_.Setup(kRecentLimit, kTopLevelMembers, static_cast<int>(zone_), view_, views_, nullptr,
                           kOneCandidate, nullptr, nullptr);
  // Limits the selector to elements that offer line geometry, which ActOnLine can then expect of
  // its pick.
  if (SUCCEEDED(result)) selector_.SetAcceptableInterface(&IZLineGeometry2d::iid);
  return result;
}

HRESULT LinePickCommand::Deactivate(LONG flags) {
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  highlight_.RemoveAllElements(1);
  selected_.RemoveAllElements(1);
  selector_.ClearHighlight();
  Refresh();
  return ZMsgTarget::Deactivate(flags);
}

void LinePickCommand::OnLButtonUp(UINT, POINT) {
  if (const HWND window = ViewWindow(); window != nullptr) SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
}

void LinePickCommand::OnLButtonDown(UINT, POINT point) {
  int listShown = 0;
  IUnknown** elements = nullptr;
  int count = 0;
  if (SUCCEEDED(selector_.PickAtPoint(view_, point.x, point.y, &listShown, &elements, &count))) {
    // With a list shown nothing runs yet; the choice arrives later through OnListChoice.
    if (listShown == 0 && count > 0 && elements != nullptr && elements[0] != nullptr) RunAction(elements[0]);
    // The array and a reference to each element belong to this method after a successful pick.
    // They are released after the action, which still needs the first element.
    for (int i = 0; i < count && elements != nullptr; ++i) {
      if (elements[i] != nullptr) elements[i]->Release();
    }
    delete[] elements;
  }
  Default();
}

void LinePickCommand::OnMouseMove(UINT, POINT point) {
  // Windows can send a move message without any movement. Handling it would restart the pause
  // timer and put off the pause cursor.
  if (point.x == last_.x && point.y == last_.y) return;
  last_ = point;
  if (severalShown_ != 0) {
    severalShown_ = 0;
    if (FAILED(LoadCommandCursor(commandCursor_))) return;
  }
  const HWND window = ViewWindow();
  if (window != nullptr) KillTimer(window, kPickPauseTimer);
  if (SUCCEEDED(selector_.HighlightAtPoint(view_, point.x, point.y)) && window != nullptr) {
    SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
  }
  Refresh();
}

void LinePickCommand::OnTimer(UINT_PTR id) {
  if (id != kPickPauseTimer) {
    Default();
    return;
  }
  // A window timer keeps firing until it is killed, so stopping it here gives one check per pause.
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  unsigned candidates = 0;
  if (FAILED(selector_.CountCandidatesAtPoint(view_, last_.x, last_.y, &candidates))) return;
  if (candidates < 2) {
    LoadCommandCursor(commandCursor_);
    return;
  }
  if (SUCCEEDED(LoadCommandCursor(PauseCursorId(zone_)))) severalShown_ = 1;
}

LRESULT LinePickCommand::OnListHighlight(WPARAM item, LPARAM) {
  listItem_ = static_cast<int>(item);
  selector_.HighlightListItem(listItem_);
  Refresh();
  return 0;
}

LRESULT LinePickCommand::OnListChoice(WPARAM item, LPARAM) {
  listItem_ = static_cast<int>(item);
  host::ComPtr<IUnknown> chosen;
  if (SUCCEEDED(selector_.AcceptListItem(listItem_, chosen.Out())) && chosen) {
    if (FAILED(RunAction(chosen.Get()))) return 0;
  }
  Refresh();
  LoadCommandCursor(commandCursor_);
  return 0;
}

// pickedLine_ is set only while ActOnLine runs and is cleared even when that fails, so no line is
// held between picks.
HRESULT LinePickCommand::RunAction(IUnknown* line) {
  pickedLine_ = host::ComPtr<IUnknown>::Share(line);
  const HRESULT result = ActOnLine();
  pickedLine_.Reset();
  return result;
}

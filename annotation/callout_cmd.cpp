// The callout's first step: lighting the elements under the pointer and
// taking the one picked (or chosen from the pick list) as the leader's target.
#include "annotation/callout_cmd.h"

#include <string>

#include "annotation/sk_txt_ribbon.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/locate_cursor.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "host/elements/iz_transformable.h"
#include "host/zengine/filed_object.h"
#include "platform/trace.h"
#include "platform/win32/timer.h"

// Mouse messages drive a pick that moves through two held references: an element under the pointer
// is first candidate_, then AdoptCandidate makes it leaderTarget_. Moving the mouse lights
// elements through picker_ and restarts a pause timer; releasing the button picks. A pick without
// a list supplies the candidate at once, while a list choice arrives later as message 0x48A.
// Activate has to succeed first, because it attaches highlight_ and sets up picker_, which the
// handlers use. Deactivate gives up both references.
IMPLEMENT_DYNCREATE(CalloutCmd, TextTarget)

BEGIN_MESSAGE_MAP(CalloutCmd, TextTarget)
  MapMouse<&CalloutCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&CalloutCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&CalloutCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapTimer<&CalloutCmd::OnTimer>(),
  MapMessage<&CalloutCmd::OnListItemHighlight>(0x489),
  MapMessage<&CalloutCmd::OnListItemChosen>(0x48A),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_CalloutCmd, RUNTIME_CLASS(CalloutCmd)};

// The element's id in its document, for the log; 0 for an element not filed.
int FiledId(IUnknown* element) {
  const auto filed = host::QueryPtr<host::IZFiledObject>(element);
  return filed ? filed->Filing()->id() : 0;
}

}  // namespace

CalloutCmd::CalloutCmd() { CalloutCmd::InitMembers(); }

CalloutCmd::~CalloutCmd() {
  SetCandidate(nullptr);
  if (leaderTarget_ != nullptr) leaderTarget_->Release();
}

// Both pointers are nulled without a Release, so this may run only while neither holds a
// reference, as in the constructor.
void CalloutCmd::InitMembers() {
  TextTarget::InitMembers();
  leaderTarget_ = nullptr;
  candidate_ = nullptr;
}

HRESULT CalloutCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = StartPlacement(document, view, argument, kCalloutRibbon);
  return SUCCEEDED(result) ? Restart() : result;
}

HRESULT CalloutCmd::Activate(LONG flags) {
  HRESULT result = TextTarget::Activate(flags);
  if (FAILED(result)) return result;
  SkRelationPrefs relationPrefs;
  LONG zone = 3;
  result = relationPrefs.GetToleranceZone(&zone);
  SkColorPrefs colours;
  COLORREF sheet = 0;
  if (SUCCEEDED(result)) result = colours.GetColor(kSheetColor, &sheet);
  if (FAILED(result)) return result;
  // The id is kept in a member because OnListItemChosen loads the same cursor again after the pick
  // list.
  cursorId_ = LocateCursorId(zone, sheet);
  result = LoadCommandCursor(cursorId_);
  if (SUCCEEDED(result)) result = highlight_.Attach(view_, 1);
  if (SUCCEEDED(result)) result = picker_.Setup(5, 0, static_cast<int>(zone), view_, views_, nullptr, 1, nullptr, nullptr);
  if (FAILED(result)) return result;
  picker_.SetAcceptableInterface(&IZTransformable::iid);
  return S_OK;
}

HRESULT CalloutCmd::Deactivate(LONG flags) {
  KillTimer(ViewWindow(), kPickPauseTimer);
  const HRESULT result = TextTarget::Deactivate(flags);
  SetCandidate(nullptr);
  if (leaderTarget_ != nullptr) leaderTarget_->Release();
  // Nulling matters here: the destructor releases whatever is still set, and a stale pointer would
  // be released twice.
  leaderTarget_ = nullptr;
  return result;
}

HRESULT CalloutCmd::Restart() {
  TextTarget::Restart();
  step_ = firstPointGiven_ = secondPointGiven_ = finishRequested_ = 0;
  if (leaderTarget_ != nullptr) leaderTarget_->Release();
  leaderTarget_ = nullptr;
  UpdateState();
  return S_OK;
}

void CalloutCmd::UpdateState() {
  ShowStepPrompt(firstPointGiven_, secondPointGiven_, finishRequested_, step_);
}

// The callout's own element is still to be designed: its creation step
// makes nothing, so the command stays at picking the target.
HRESULT CalloutCmd::Step() {
  if (finishRequested_ != 0) {
    const HRESULT result = CommitEdit();
    if (FAILED(result)) return result;
  }
  UpdateState();
  return S_OK;
}

HRESULT CalloutCmd::CancelEdit() {
  HRESULT result = TextTarget::CancelEdit();
  const HRESULT emptied = highlight_.RemoveAllElements(1);
  const HRESULT cleared = picker_.ClearHighlight();
  const HRESULT shown = Refresh();
  // All four steps run even if one fails, and the earliest failure is the one returned: if emptied
  // and cleared both fail after a successful base call, the caller gets emptied.
  for (HRESULT each : {emptied, cleared, shown}) {
    if (SUCCEEDED(result)) result = each;
  }
  return result;
}

void CalloutCmd::SetStepPoint(POINT point) {
  Point2d world{};
  // A point that cannot be converted leaves the previous world point in place.
  if (ToWorld(point, &world)) points_[step_ == 0 ? 0 : 1] = world;
}

// Takes over the caller's reference without an AddRef of its own, so a caller that wants to keep
// the element must add one first.
void CalloutCmd::SetCandidate(IUnknown* element) {
  if (candidate_ != nullptr) candidate_->Release();
  candidate_ = element;
}

void CalloutCmd::AdoptCandidate() {
  if (candidate_ != nullptr) {
    IUnknown* target = nullptr;
    if (FAILED(candidate_->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&target)))) {
      SetCandidate(nullptr);
      return;
    }
    // The new reference is already held when the old one goes, so picking the same element twice
    // cannot drop its last reference.
    if (leaderTarget_ != nullptr) leaderTarget_->Release();
    leaderTarget_ = target;
    firstPointGiven_ = 1;
    platform::Trace("callout", "target " + std::to_string(FiledId(target)));
  }
  // Nothing stays lit once the target is chosen, the pick list's choice
  // included.
  highlight_.RemoveAllElements(1);
  picker_.ClearHighlight();
  Refresh();
  Step();
  SetCandidate(nullptr);
}

void CalloutCmd::OnMouseMove(UINT flags, POINT point) {
  TextTarget::OnMouseMove(flags, point);
  SetCandidate(nullptr);
  KillTimer(ViewWindow(), kPickPauseTimer);
  picker_.HighlightAtPoint(view_, point.x, point.y);
  lastPoint_ = point;
  // Each move kills and sets the timer again, so it fires only after the pointer has rested for
  // the whole pause.
  SetTimer(ViewWindow(), kPickPauseTimer, kPickPauseMilliseconds, nullptr);
  Refresh();
  if (editing_ == 0) SetStepPoint(point);
  Step();
}

// The pause counts what lies under the pointer: where several elements
// overlap, the click that follows opens the pick list.
void CalloutCmd::OnTimer(UINT_PTR id) {
  if (id != kPickPauseTimer) return;
  // A Win32 timer repeats until killed; this makes it fire once for each rest of the pointer.
  KillTimer(ViewWindow(), kPickPauseTimer);
  unsigned count = 0;
  picker_.CountCandidatesAtPoint(view_, lastPoint_.x, lastPoint_.y, &count);
}

void CalloutCmd::OnLButtonDown(UINT flags, POINT point) {
  KillTimer(ViewWindow(), kPickPauseTimer);
  TextTarget::OnLButtonDown(flags, point);
  if (editing_ == 0) {
    SetStepPoint(point);
    firstPointGiven_ = 1;
  }
  Step();
}

void CalloutCmd::OnLButtonUp(UINT flags, POINT point) {
  TextTarget::OnLButtonUp(flags, point);
  if (editing_ != 0) return;
  SetStepPoint(point);
  int listShown = 0;
  IUnknown** elements = nullptr;
  int count = 0;
  SetCandidate(nullptr);
  if (SUCCEEDED(picker_.PickAtPoint(view_, point.x, point.y, &listShown, &elements, &count))) {
    // With the list shown the candidate stays null, and AdoptCandidate below then only clears the
    // highlight and leaves any earlier target alone.
    if (listShown == 0 && count > 0) {
      // The loop below releases every returned element, so the candidate needs its own reference:
      // with three elements, the first ends with one held here and the other two with none.
      elements[0]->AddRef();
      SetCandidate(elements[0]);
    }
    for (int i = 0; i < count; ++i) elements[i]->Release();
    delete[] elements;
  }
  Refresh();
  AdoptCandidate();
  // Set here as well because AdoptCandidate sets it only when there was a candidate; a click on
  // empty space also counts as the first point.
  firstPointGiven_ = 1;
  Step();
}

LRESULT CalloutCmd::OnListItemHighlight(WPARAM item, LPARAM) {
  picker_.HighlightListItem(static_cast<int>(item));
  return 0;
}

LRESULT CalloutCmd::OnListItemChosen(WPARAM item, LPARAM) {
  IUnknown* chosen = nullptr;
  picker_.AcceptListItem(static_cast<int>(item), &chosen);
  // The reference received in chosen passes straight to candidate_, hence no AddRef or Release
  // here.
  SetCandidate(chosen);
  LoadCommandCursor(cursorId_);
  AdoptCandidate();
  return 0;
}

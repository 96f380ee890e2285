// The fillet and chamfer commands' picking: hover and pause, clicks, the
// candidate bar, a selection of two and a stroke across two elements.
#include "transform/corner_pick_target.h"

#include "transform/geometry/corner_pick_points.h"

#include "framework/command/interface_holder.h"
#include "framework/command/locate_cursor.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/locate/zone_cursors.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/select_cntl.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/cut_relations.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"

// Hover, click, candidate list, earlier selection and stroke all end in AddPick, which fills
// first_ and then second_. While the selector gathers elements it calls AcceptCandidate, which
// keeps candidate_ as a temporary partner so that two elements can be tested as a pair before
// either is picked. Callers release candidate_ after each pass, or the next pass would be tested
// against an old element. Once two picks are held, moves and clicks go to the pair's own handlers
// instead of the selector. AfterCommit drops the preview and the picks, both after a commit and
// when picking is given up.
IMPLEMENT_DYNAMIC(CornerPickTarget, SkTrimMsgTarget)

BEGIN_MESSAGE_MAP(CornerPickTarget, SkTrimMsgTarget)
  MapMouse<&CornerPickTarget::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&CornerPickTarget::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&CornerPickTarget::OnMouseMove>(WM_MOUSEMOVE),
  MapTimer<&CornerPickTarget::OnTimer>(),
  MapMessage<&CornerPickTarget::OnListHighlight>(kSelectCntlButtonPointed),
  MapMessage<&CornerPickTarget::OnListChoice>(kSelectCntlButtonChosen),
END_MESSAGE_MAP()

namespace {

constexpr int kStyleRibbonTemplate = 6083;
constexpr int kRecentLimit = 5;
// Without a pick one click may take both elements where they cross.
constexpr unsigned kPairLimit = 2;
// With one pick held, a click can add just one more.
constexpr unsigned kSecondLimit = 1;
constexpr unsigned kMostStrokeHits = 100;
enum CursorState { kLocateCursor = 1, kCandidatesCursor = 2, kPlaceCursor = 4 };

// The element as the selector's callers hand it: its IZGraphicObject.
host::ComPtr<IUnknown> GraphicOf(IUnknown* element) {
  // Stays null for a null element or one without the interface. The result is an interface
  // pointer, not the COM identity, so comparisons elsewhere go through IdentityOf.
  host::ComPtr<IUnknown> graphic;
  if (element != nullptr) element->QueryInterface(IZGraphicObject::iid, reinterpret_cast<void**>(graphic.Out()));
  return graphic;
}

}  // namespace

CornerPickTarget::CornerPickTarget(const Layout& layout) : layout_(layout) {
  for (SkTrimPick* pick : {&first_, &second_, &candidate_}) ClearPick(pick);
}

CornerPickTarget::~CornerPickTarget() {
  // The timer belongs to the view's window and does not end with this object.
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  for (SkTrimPick* pick : {&first_, &second_, &candidate_}) ReleasePick(pick);
}

void CornerPickTarget::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

Point2d CornerPickTarget::ToWorld(POINT pixel) const {
  Point2d world{0.0, 0.0};
  ConvertViewToWorld(viewGraphics_, &pixel, &world);
  return world;
}

TypedCurve2d CornerPickTarget::PickCurve(const SkTrimPick& pick) const {
  return {pick.geometry, pick.geometryType};
}

HRESULT CornerPickTarget::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  // Loaded before the base starts, so the prompts are there if it asks for one.
  LoadStrings(3, layout_.promptIds, prompts_);
  HRESULT result = SkTrimMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // The selector's set-up and the choice of cursor both use this zone.
  result = relationPrefs_.GetToleranceZone(&toleranceZone_);
  if (SUCCEEDED(result)) result = SkColorPrefs().GetColor(kSheetColor, &sheetColour_);
  if (FAILED(result)) return result;
  selectedList_.Attach(view_, 1);
  SetListColourFromPrefs(selectedList_, kSelectedColor);
  // 0 stands for no cursor loaded yet, so the next SetCursorState is sure to load one.
  cursorState_ = 0;
  return S_OK;
}

HRESULT CornerPickTarget::OpenRibbons(IUnknown* document, UINT templateId, std::initializer_list<int> fields) {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  styleRibbon_ = new SkRibbon(document, this, kStyleRibbonTemplate, resources);
  commandRibbon_ = new ZRibbon(document, this, templateId, resources, nullptr);
  if (commandRibbon_->GetSafeHwnd() == nullptr) return E_FAIL;
  for (int field : fields) commandRibbon_->AddField(field);
  return S_OK;
}

HRESULT CornerPickTarget::SetupSelector() {
  // The callback is static, so this object is passed along as its command pointer.
  const HRESULT result = selector_.Setup(kRecentLimit, 0, static_cast<int>(toleranceZone_), view_, views_, nullptr,
                                         kPairLimit, this, &CornerPickTarget::AcceptCandidate);
  if (SUCCEEDED(result)) selector_.SetAcceptableInterface(&IZGraphicObject::iid);
  return result;
}

HRESULT CornerPickTarget::Activate(LONG flags) {
  HRESULT result = SkTrimMsgTarget::Activate(flags);
  if (SUCCEEDED(result)) result = SetupSelector();
  if (FAILED(result)) return result;
  // Forgets the last state, since SetCursorState would otherwise skip loading a cursor it thinks
  // is already shown.
  cursorState_ = 0;
  if (layout_.placeCursor) SetCursorState(PickCount() == 2 ? kPlaceCursor : kLocateCursor);
  return S_OK;
}

HRESULT CornerPickTarget::Deactivate(LONG flags) {
  // A pause still running would otherwise fire after the command has been set aside.
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  return SkTrimMsgTarget::Deactivate(flags);
}

HRESULT CornerPickTarget::SetView(IZView* view) {
  const HRESULT result = SkTrimMsgTarget::SetView(view);
  // The highlight list is tied to a view and has to follow the new one.
  if (SUCCEEDED(result) && view_ != nullptr) selectedList_.Attach(view_, 1);
  return result;
}

void CornerPickTarget::SetCursorState(int state) {
  if (state == cursorState_) return;
  const ZoneCursorIds cursors = ZoneCursorsFor(static_cast<int>(toleranceZone_), sheetColour_);
  const int id = state == kCandidatesCursor ? cursors.candidates : state == kPlaceCursor ? cursors.point : cursors.select;
  // The state changes only when the cursor was loaded, so a failed load is tried again at the next
  // call.
  if (SUCCEEDED(LoadCommandCursor(id))) cursorState_ = state;
}

HRESULT CornerPickTarget::Restart() {
  HRESULT result = SkTrimMsgTarget::Restart();
  if (SUCCEEDED(result)) result = PickPreSelection();
  // A choice left from the last run would make the next click skip its pick.
  listChoice_ = 0;
  // Before the first activation the cursor waits for Activate.
  if (layout_.placeCursor && !suspended_ && PickCount() < 2) SetCursorState(kLocateCursor);
  return result;
}

int CornerPickTarget::IsReady() { return first_.valid && second_.valid; }

HRESULT CornerPickTarget::AfterCommit() {
  // A preview still held was never committed: it goes while the picks can
  // still give the legs back their curves.
  if (previewElement_ != nullptr) ReleasePreview();
  // Comes after the preview's release, which still needs the picks.
  selectedList_.RemoveAllElements(1);
  for (SkTrimPick* pick : {&first_, &second_, &candidate_}) ReleasePick(pick);
  return Refresh();
}

void CornerPickTarget::ClearLocated() {
  for (SkTrimPick* pick : {&first_, &second_, &candidate_}) ReleasePick(pick);
}

// The number of picks, 0 to 2, is the index into the three prompts.
void CornerPickTarget::ShowStepPrompt() { ShowPrompt(prompts_[PickCount()]); }

HRESULT CornerPickTarget::Classify(IUnknown* candidate, CornerCurve* curve) { return GetLegCurve(candidate, curve); }

// Answers 1 to take the candidate and 0 to refuse it. The first suitable element of a pass becomes
// the reference when nothing is picked; later ones must form a pair with it.
int CornerPickTarget::AcceptCandidate(void* command, IUnknown* candidate) {
  auto* self = static_cast<CornerPickTarget*>(command);
  if (self->PickCount() == 2) return 0;
  const host::ComPtr<IUnknown> graphic = GraphicOf(candidate);
  CornerCurve curve;
  if (!graphic || FAILED(self->Classify(graphic.Get(), &curve))) return 0;
  const SkTrimPick* reference = self->first_.valid ? &self->first_ : self->candidate_.valid ? &self->candidate_ : nullptr;
  if (reference == nullptr) {
    // The position is left at 0, 0, as this entry serves only to test pairs.
    return SUCCEEDED(SetPick(&self->candidate_, curve.geometry, curve.elementKind, curve.recordType, 0.0, 0.0,
                             graphic.Get(), nullptr))
               ? 1
               : 0;
  }
  // Two interface pointers to one element can differ, so the identities are compared. An element
  // cannot make a corner with itself.
  if (host::IdentityOf(reference->element).Get() == host::IdentityOf(graphic.Get()).Get()) return 0;
  return self->AcceptsPair(*reference, graphic.Get(), curve) ? 1 : 0;
}

HRESULT CornerPickTarget::AddPick(IUnknown* element, Point2d at) {
  const host::ComPtr<IUnknown> graphic = GraphicOf(element);
  // A third pick is refused, as is an element without IZGraphicObject.
  if (!graphic || PickCount() == 2) return E_FAIL;
  CornerCurve curve;
  HRESULT result = Classify(graphic.Get(), &curve);
  if (FAILED(result)) return result;
  SkTrimPick* pick = &first_;
  if (first_.valid) {
    // The second pick must be another element and must suit the first, even if the selector has
    // already checked it.
    if (host::IdentityOf(first_.element).Get() == host::IdentityOf(graphic.Get()).Get() ||
        !AcceptsPair(first_, graphic.Get(), curve)) {
      return E_FAIL;
    }
    pick = &second_;
  }
  result = SetPick(pick, curve.geometry, curve.elementKind, curve.recordType, at.x, at.y, graphic.Get(), nullptr);
  if (FAILED(result)) return result;
  const host::ElementBase* leg = host::ElementOf(graphic.Get());
  // Kept from before the corner cuts the legs: LetCutLegsGo hands these points over as the state
  // before the cut.
  keyPointsAtPick_[pick == &first_ ? 0 : 1] = leg != nullptr ? leg->KeyPoints() : std::vector<host::KeyPoint>{};
  selectedList_.AddElement(graphic.Get(), 1);
  // Called last, so that the handler finds both picks complete and listed.
  if (pick == &second_) OnSecondPick();
  return result;
}

// Goes through the legs in pick order and stops at the first failure, leaving a later leg's
// relations alone.
HRESULT CornerPickTarget::LetCutLegsGo() {
  const SkTrimPick* picks[2] = {&first_, &second_};
  for (int i = 0; i < 2; ++i) {
    if (!picks[i]->valid) continue;
    const host::ComPtr<IUnknown> leg = host::IdentityOf(picks[i]->element);
    const host::CutElement cut{leg.Get(), keyPointsAtPick_[i], {}, false};
    if (const HRESULT result = host::ApplyCutToRelations(cut); FAILED(result)) return result;
  }
  return S_OK;
}

// Writes back the curves stored when the legs were picked. A leg that cannot be reached is passed
// over so that the other one is still restored.
void CornerPickTarget::RestoreLegs() {
  for (const SkTrimPick* pick : {&first_, &second_}) {
    if (!pick->valid) continue;
    NotifyAssocInterfaceChanged(pick->element, &IZGraphicObject::iid);
    if (pick->elementKind == kLegLine) {
      InterfaceHolder<IZLine2d> line;
      if (SUCCEEDED(QueryInterfaceOf(pick->element, line.Out()))) line->SetCurve(&pick->geometry->line);
    } else if (pick->elementKind == kLegArc) {
      InterfaceHolder<IZArc2d> arc;
      if (SUCCEEDED(QueryInterfaceOf(pick->element, arc.Out()))) arc->SetCurve(&pick->geometry->arc);
    }
  }
}

HRESULT CornerPickTarget::PickPreSelection() {
  LONG count = 0;
  // Only a selection of exactly two can be a corner. Anything else is success without picks, and
  // the user picks by hand.
  if (selectSet_ == nullptr || FAILED(selectSet_->GetCount(&count)) || count != 2) return S_OK;
  std::vector<host::ComPtr<IUnknown>> elements;
  host::ComPtr<IUnknown> enumerator;
  if (FAILED(selectSet_->Enumerate(enumerator.Out()))) return S_OK;
  const auto walk = host::QueryPtr<IEnumUnknown>(enumerator.Get());
  // Next hands over a counted reference, which Adopt takes on without adding another.
  IUnknown* next = nullptr;
  while (walk && walk->Next(1, &next, nullptr) == S_OK) elements.push_back(host::ComPtr<IUnknown>::Adopt(next));
  if (elements.size() != 2) return S_OK;
  // Picked where they cross, as a click there would pick them.
  CornerCurve curves[2];
  // Both points stay at 0, 0 when either element gives no leg curve; AddPick then decides on its
  // own.
  Point2d at[2] = {{0.0, 0.0}, {0.0, 0.0}};
  if (SUCCEEDED(GetLegCurve(elements[0].Get(), &curves[0])) && SUCCEEDED(GetLegCurve(elements[1].Get(), &curves[1]))) {
    CornerPickPoints(curves[0].Typed(), curves[1].Typed(), &at[0], &at[1]);
  }
  for (int i = 0; i < 2; ++i) {
    if (FAILED(AddPick(elements[static_cast<std::size_t>(i)].Get(), at[i]))) AfterCommit();
  }
  // The picks now stand in the command's own list, so the document's selection is emptied.
  if (FAILED(selectSet_->RemoveAll())) AfterCommit();
  return S_OK;
}

void CornerPickTarget::OnLButtonDown(UINT flags, POINT point) {
  // A stroke replaces both picks, so it can start only before the first one and not while the
  // candidate list is open.
  if (PickCount() == 0 && !selector_.listShown()) {
    if (SUCCEEDED(strokeCapture_.OnButtonDown(static_cast<int>(flags), point.x, point.y, view_, document_))) {
      strokeUnderWay_ = 1;
    }
  }
  ProcessStep();
}

void CornerPickTarget::OnLButtonUp(UINT flags, POINT point) {
  lastUpPixel_ = point;
  // Kept as a member because OnListChoice uses it as the pick position.
  lastUpWorld_ = ToWorld(point);
  if (strokeUnderWay_) {
    int handled = 0;
    ProcessStroke(flags, point.x, point.y, kStrokeBspline, 2, 1, &handled);
    // A stroke that was not handled falls through and is treated as a plain click.
    if (handled) {
      if (!PickFromStroke()) {
        strokeUnderWay_ = 0;
        // Clears a first pick that the failed stroke may have left behind.
        AfterCommit();
      }
      return;
    }
  }
  if (!layout_.placeCursor) RestoreCursor();
  // With both legs held the click places the corner and is not a pick.
  if (PickCount() == 2) {
    OnPlaceClick(lastUpWorld_);
    ProcessStep();
    return;
  }
  // The list has already dealt with this choice, so the button up only clears the flag.
  if (listChoice_) {
    listChoice_ = 0;
  } else if (FAILED(PickAtClick(point))) {
    return;
  }
  if (PickCount() == 2) {
    if (layout_.placeCursor) SetCursorState(kPlaceCursor);
    OnPairComplete(lastUpWorld_);
  }
  Refresh();
  ProcessStep();
}

HRESULT CornerPickTarget::PickAtClick(POINT point) {
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  // Set before each pass, since the limit depends on whether a first pick is held: two elements
  // without one, one with it.
  selector_.SetCandidateLimit(first_.valid ? kSecondLimit : kPairLimit);
  int listShown = 0;
  IUnknown** hits = nullptr;
  int count = 0;
  const HRESULT result = selector_.PickAtPoint(view_, point.x, point.y, &listShown, &hits, &count);
  // Read before AddPick, which sets first_.valid itself.
  const bool hadFirst = first_.valid != 0;
  // An element under the pointer that the pair rule refused: the click is refused.
  if (SUCCEEDED(result) && !listShown && count == 0) {
    // Looks again without the pair rule: a beep means that something was there but did not suit,
    // while a click on empty space stays silent.
    InterfaceHolder<IZGraphicObject> refused;
    if (LocateElementAtPoint(point.x, point.y, static_cast<int>(toleranceZone_), &IZGraphicObject::iid, 1,
                             refused.Out()) == S_OK &&
        refused.Get() != nullptr) {
      MessageBeep(0xFFFFFFFF);
    }
  }
  // Without a first pick two hits are both taken: the click was where they cross.
  if (SUCCEEDED(result) && !listShown && count > 0 && SUCCEEDED(AddPick(hits[0], lastUpWorld_)) && !hadFirst &&
      count == 2) {
    AddPick(hits[1], lastUpWorld_);
  }
  // The hits arrive counted in an array made for the caller, so each is released before the array
  // is freed.
  for (int i = 0; i < count; ++i) hits[i]->Release();
  delete[] hits;
  ReleasePick(&candidate_);
  return result;
}

bool CornerPickTarget::PickFromStroke() {
  const TypedCurve2d stroke{strokeCurve_.curve, strokeCurve_.kind == kStrokeBspline ? kCurveKindBspline : 0};
  Range2d range{};
  // Only a stroke that became a B-spline is tested against elements.
  if (stroke.kind == 0 || GetRangeTypedCurve2d(&stroke, &range) != 0) return false;
  IZGraphicObject** hits = nullptr;
  unsigned count = 0;
  // The stroke's bounding box gives a rough choice; the intersections below decide which elements
  // were really crossed.
  if (FAILED(LocateElementsInRange({range.low.x, range.low.y, 0.0}, {range.high.x, range.high.y, 0.0},
                                   layout_.strokeInterface, 1, kMostStrokeHits, 1, &hits, &count))) {
    return false;
  }
  struct Crossed {
    IUnknown* element;
    Point2d at;
  };
  std::vector<Crossed> crossed;
  bool abandoned = false;
  for (unsigned i = 0; i < count && !abandoned; ++i) {
    CornerCurve curve;
    if (FAILED(Classify(hits[i], &curve))) continue;
    const TypedCurve2d typed = curve.Typed();
    std::vector<CurveIntersection2d> meetings;
    int overlap = 0;
    // An element counts only if the stroke meets it exactly once. With two meetings it would not
    // be clear which side was meant.
    if (FindCurveIntersections2d(&typed, &stroke, &meetings, &overlap) != 0 || meetings.size() != 1) continue;
    // A third crossed element makes the choice ambiguous, so the whole stroke is given up.
    if (crossed.size() == 2) {
      abandoned = true;
    } else {
      // The pointer is not counted here; the hits array keeps the element alive until the picks
      // are made.
      crossed.push_back({hits[i], meetings.front().point});
    }
  }
  bool picked = !abandoned && crossed.size() == 2;
  for (std::size_t i = 0; picked && i < 2; ++i) picked = SUCCEEDED(AddPick(crossed[i].element, crossed[i].at));
  for (unsigned i = 0; i < count; ++i) hits[i]->Release();
  delete[] hits;
  if (!picked) return false;
  // Only the points are passed, as the hits have been released by now.
  OnStrokePicks(crossed[0].at, crossed[1].at);
  Refresh();
  ProcessStep();
  return true;
}

void CornerPickTarget::OnMouseMove(UINT flags, POINT point) {
  // The key flags are compared too, so a key pressed while the pointer rests still gets through.
  if (point.x == lastMove_.x && point.y == lastMove_.y && flags == lastPointer_.keyFlags) return;
  lastMove_ = point;
  lastPointer_ = {flags, point.x, point.y};
  const HWND window = ViewWindow();
  // Each move ends the running pause, so the timer fires only after the pointer has rested.
  if (window != nullptr) KillTimer(window, kPickPauseTimer);
  if (strokeUnderWay_) {
    strokeCapture_.OnMouseMove(static_cast<int>(flags), point.x, point.y);
    ProcessStep();
    return;
  }
  if (PickCount() == 2) {
    OnPointerWithPair(ToWorld(point));
    ProcessStep();
    return;
  }
  if (layout_.placeCursor) SetCursorState(kLocateCursor);
  selector_.SetCandidateLimit(first_.valid ? kSecondLimit : kPairLimit);
  if (SUCCEEDED(selector_.HighlightAtPoint(view_, point.x, point.y)) && window != nullptr) {
    // Started only after a successful highlight pass; OnTimer then counts what lies under the
    // pointer.
    SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
  }
  Refresh();
  // The highlight pass may have left a reference here that must not affect the next one.
  ReleasePick(&candidate_);
  ProcessStep();
}

void CornerPickTarget::OnTimer(UINT_PTR id) {
  if (id != kPickPauseTimer) {
    Default();
    return;
  }
  if (PickCount() == 2) return;
  const unsigned limit = first_.valid ? kSecondLimit : kPairLimit;
  selector_.SetCandidateLimit(limit);
  // A window timer repeats until it is killed, and one check per pause is enough.
  if (const HWND window = ViewWindow(); window != nullptr) KillTimer(window, kPickPauseTimer);
  unsigned candidates = 0;
  // A timer message brings no pointer position of its own, so the last move's is used.
  if (FAILED(selector_.CountCandidatesAtPoint(view_, lastMove_.x, lastMove_.y, &candidates))) return;
  ReleasePick(&candidate_);
  // Three candidates are too many without a pick, where the limit is 2; after the first pick two
  // already are.
  if (candidates > limit) {
    SetCursorState(kCandidatesCursor);
  } else if (layout_.placeCursor) {
    SetCursorState(kLocateCursor);
  } else {
    RestoreCursor();
    // RestoreCursor does not go through SetCursorState, so the state is set by hand; otherwise the
    // next candidates cursor would be taken as already shown.
    cursorState_ = kLocateCursor;
  }
}

LRESULT CornerPickTarget::OnListHighlight(WPARAM item, LPARAM) {
  if (SUCCEEDED(selector_.HighlightListItem(static_cast<int>(item)))) Refresh();
  return 0;
}

LRESULT CornerPickTarget::OnListChoice(WPARAM item, LPARAM) {
  InterfaceHolder<IUnknown> chosen;
  if (SUCCEEDED(selector_.AcceptListItem(static_cast<int>(item), chosen.Out())) && chosen.Get() != nullptr &&
      SUCCEEDED(AddPick(chosen.Get(), lastUpWorld_))) {
    if (PickCount() == 2 && layout_.placeCursor) SetCursorState(kPlaceCursor);
  }
  // Set whether or not the pick was taken, so that the button up belonging to the choice does not
  // pick again.
  listChoice_ = 1;
  Refresh();
  return 0;
}

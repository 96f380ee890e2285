// The transform base's life and preview: the working copies made when a
// manipulation begins, moved by each update only as far as the transform
// changed, and put back or dropped when the user leaves.
#include "transform/manipulate_target.h"

#include <algorithm>
#include <utility>

#include "framework/command/interface_holder.h"
#include "framework/create/create_elements.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/locate/zone_cursors.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/button.h"
#include "host/control/control_messages.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/iz_transformable.h"
#include "host/locate/document_index.h"
#include "host/relations/relations_api.h"
#include "host/relations/relations_of_elements.h"
#include "host/solve/iz_relationship2d.h"
#include "host/vecmath/range.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/cursor.h"
#include "platform/win32/message_box.h"
#include "transform/relation_lists.h"

// Runs the working-copy side of a transform command. BeginManipulation copies the selection, keeps
// the originals in sourceElements_ and leaves the copies in the select set, so what selectSet_
// holds depends on the phase. UpdateDynamics then drives each update: it asks the subclass for the
// step's transform, moves the copies by the difference from the last one and applies when
// applyPending_ is set. keptInverse_ records the way back to the start. Leaving goes through
// UndoPreview and then DropCopies, in that order, because both work on the select set and
// DropCopies puts the originals back into it.
IMPLEMENT_DYNAMIC(ManipulateTarget, SkMsgTarget)

namespace {

// The tolerance zone used when the preference cannot be read.
constexpr int kFirstZone = 3;

// Every element of the select set, counted, in selection order.
std::vector<host::ComPtr<IUnknown>> SelectedElements(IZSelectSet* selectSet) {
  // The result is a snapshot, so callers can remove elements from the select set while they loop
  // over it. A null set and a failed enumeration both give an empty list, which callers cannot
  // tell from an empty selection.
  std::vector<host::ComPtr<IUnknown>> elements;
  host::ComPtr<IUnknown> enumerator;
  if (selectSet == nullptr || FAILED(selectSet->Enumerate(enumerator.Out()))) return elements;
  const auto walk = host::QueryPtr<IEnumUnknown>(enumerator.Get());
  // Next hands out a reference with the pointer; Adopt takes that one over instead of adding a
  // second that nobody would release.
  IUnknown* next = nullptr;
  while (walk && walk->Next(1, &next, nullptr) == S_OK) elements.push_back(host::ComPtr<IUnknown>::Adopt(next));
  return elements;
}

}  // namespace

// prompts_ is sized from the member layout_, not from the parameter, whose vectors have been moved
// out by then. This relies on layout_ being declared before prompts_.
ManipulateTarget::ManipulateTarget(CommandLayout layout)
    : commandKind_(layout.kind), layout_(std::move(layout)), prompts_(layout_.promptIds.size()) {
  Reset();
}

// UndoPreview has to run before DropCopies: it transforms whatever the select set holds, and after
// DropCopies that is the sources, which would be shifted by the inverse. The subclass part is
// already gone here, so virtual calls reach this class's own versions.
ManipulateTarget::~ManipulateTarget() {
  ReleaseConstructionLine();
  helper_.EraseIndicators();
  UndoPreview();
  DropCopies();
  sourceElements_.SetSize(0);
  // DropCopies may just have selected the sources again; a command that began with nothing
  // selected leaves nothing selected.
  if (!startedWithSelection_ && selectSet_ != nullptr) selectSet_->RemoveAll();
}

void ManipulateTarget::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

void ManipulateTarget::Reset() {
  keptInverse_ = CreateIdentityMatrix2d();
  step_ = pointInputEnabled_ = haveSelection_ = extraDynamics_ = previewApplied_ = 0;
  copyMode_ = startedWithSelection_ = applyPending_ = finished_ = dragging_ = fenceShown_ = 0;
  pickedElement_.Reset();
}

HRESULT ManipulateTarget::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  symmetryAxis_.Reset();
  // Also reads toleranceZone_, which the picker's setup below needs.
  result = LoadCursors();
  if (FAILED(result)) return result;
  dropDisplay_.RemoveAllElements(0);
  sourceDisplay_.RemoveAllElements(0);
  // Top-level elements: the member walk finds no candidate in an element
  // without members, which would make a plain line unpickable.
  result = picker_.Setup(5, 0, toleranceZone_, view_, views_, nullptr, 1, nullptr, nullptr);
  if (FAILED(result)) return result;
  picker_.SetAcceptableInterface(&IZGraphicObject::iid);
  LONG count = 0;
  result = selectSet_->GetCount(&count);
  if (FAILED(result)) return result;
  if (count > 0) {
    // Elements selected beforehand skip the selecting step. The ribbon does not exist yet at this
    // point, so an override of NextStep cannot use its fields here.
    haveSelection_ = startedWithSelection_ = 1;
    if (step_ == 0) NextStep();
    pointInputEnabled_ = 1;
  } else {
    step_ = haveSelection_ = startedWithSelection_ = pointInputEnabled_ = 0;
  }
  for (ZDisplayBaseList* list : {static_cast<ZDisplayBaseList*>(&copiesDisplay_), static_cast<ZDisplayBaseList*>(&dropDisplay_),
                                 static_cast<ZDisplayBaseList*>(&sourceDisplay_)}) {
    result = list->Attach(view_, 0);
    if (FAILED(result)) return result;
  }
  result = OpenCommandRibbon(document);
  if (FAILED(result)) return result;
  LoadStrings(static_cast<int>(prompts_.size()), layout_.promptIds.data(), prompts_.data());
  // Comes after the ribbon and the prompts are in place, since the subclass's first state may use
  // both.
  InitializeSteps();
  helper_.Initialize();
  return S_OK;
}

HRESULT ManipulateTarget::LoadCursors() {
  SkRelationPrefs relationPrefs;
  LONG zone = kFirstZone;
  // The default is assigned again because a failed call may have written to zone.
  if (FAILED(relationPrefs.GetToleranceZone(&zone))) zone = kFirstZone;
  toleranceZone_ = static_cast<int>(zone);
  SkColorPrefs colours;
  colours.GetColor(kHandleColor, &handleColor_);
  COLORREF sheet = 0;
  colours.GetColor(kSheetColor, &sheet);
  const ZoneCursorIds cursors = ZoneCursorsFor(toleranceZone_, sheet);
  HRESULT result = LoadCommandCursor(cursors.point);
  if (FAILED(result)) return result;
  // GetCursor returns the current cursor, so the handle is taken straight after its own load,
  // before the next load replaces it.
  pointCursor_ = GetCursor();
  result = LoadCommandCursor(cursors.select);
  if (FAILED(result)) return result;
  selectCursor_ = GetCursor();
  candidatesCursorId_ = cursors.candidates;
  candidatesCursor_ = nullptr;
  return S_OK;
}

HRESULT ManipulateTarget::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  // The select set still holds the user's elements here, also after a Deactivate, which leaves
  // them selected in this case. If nothing transformable is found, BeginManipulation clears
  // haveSelection_ and the command carries on from step 0 as if started without a selection.
  if (startedWithSelection_) {
    result = BeginManipulation();
    if (!haveSelection_) step_ = startedWithSelection_ = 0;
  } else if (step_ != 0) {
    // Deactivate emptied the select set and kept the elements in sourceElements_; they must be
    // selected again before new copies can be made of them.
    result = SourcesBack();
    if (SUCCEEDED(result)) result = BeginManipulation();
  }
  pickedElement_.Reset();
  if (SUCCEEDED(result)) {
    StepsActivated();
    result = ShowStepPrompt();
  }
  if (layout_.focusedField != 0 && commandRibbon_ != nullptr) commandRibbon_->FocusField(layout_.focusedField);
  return result;
}

HRESULT ManipulateTarget::ShowStepPrompt() {
  if (finished_) return S_OK;
  // With three prompts, steps 0 to 2 have one and step 3 gives E_FAIL.
  if (step_ < 0 || static_cast<std::size_t>(step_) >= prompts_.size()) return E_FAIL;
  return ShowPrompt(prompts_[step_]);
}

// Moves no copies: it only forgets the way back. A preview still displaced must be undone first,
// or its copies stay where they are with no inverse left to return them.
void ManipulateTarget::ResetToSelection() {
  LONG count = 0;
  if (selectSet_ != nullptr) selectSet_->GetCount(&count);
  haveSelection_ = count > 0 ? 1 : 0;
  // Works because haveSelection_ is exactly 0 or 1, which are also the two starting steps.
  step_ = haveSelection_;
  previewApplied_ = applyPending_ = 0;
  keptInverse_ = CreateIdentityMatrix2d();
  ClearInference();
}

// Windows can send a move message although the pointer has not moved, and those are dropped here.
// The new position is not stored by this method.
bool ManipulateTarget::TakePointerMove(UINT flags, POINT point) {
  if (point.x == lastPointer_.x && point.y == lastPointer_.y) return false;
  OnMouseMove(flags, point);
  return true;
}

// UpdateDynamics runs a pending apply and returns its result. A failure in an earlier stage, such
// as the preview, holds the step in the same way; the prompt is shown in either case.
void ManipulateTarget::NextStepUnlessRefused() {
  // A refused apply keeps the step it left the command in.
  if (SUCCEEDED(UpdateDynamics())) NextStep();
  ShowStepPrompt();
}

HRESULT ManipulateTarget::Deactivate(LONG flags) {
  pickedElement_.Reset();
  helper_.EraseIndicators();
  KillPauseTimer();
  picker_.ClearHighlight();
  // Must precede DropCopies, while the select set still holds the copies that the inverse belongs
  // to.
  UndoPreview();
  ClearPrompt();
  // Selects the sources again and empties sourceElements_. The block below depends on both: run
  // earlier, it would collect the copies, and its list would then be wiped.
  DropCopies();
  if (!startedWithSelection_) {
    // The next Activate selects them again.
    for (const host::ComPtr<IUnknown>& element : SelectedElements(selectSet_)) AppendHeld(sourceElements_, element.Get());
    selectSet_->RemoveAll();
  }
  return SkMsgTarget::Deactivate(flags);
}

// Whatever was selected in the meantime is dropped first, so it does not join the manipulation.
// After a failure no more elements are added, but the held list is emptied all the same.
HRESULT ManipulateTarget::SourcesBack() {
  HRESULT result = selectSet_->RemoveAll();
  for (INT_PTR i = 0; i < sourceElements_.GetSize(); ++i) {
    if (SUCCEEDED(result)) result = selectSet_->Add(sourceElements_.GetAt(i));
  }
  sourceElements_.SetSize(0);
  return FAILED(result) ? result : S_OK;
}

HRESULT ManipulateTarget::EmptySelection() { return selectSet_->RemoveAll(); }

// The selection's relationships and dimensions leave it; working copies of
// the rest take its place, the sources drawn in the selected colour.
HRESULT ManipulateTarget::BeginManipulation() {
  if (!haveSelection_) return S_OK;
  dropDisplay_.RemoveAllElements(1);
  sourceDisplay_.RemoveAllElements(1);
  sourceElements_.SetSize(0);
  LONG count = 0;
  HRESULT result = selectSet_->GetCount(&count);
  if (FAILED(result)) return result;
  if (count == 0) {
    haveSelection_ = 0;
    return S_OK;
  }
  copiesDisplay_.RemoveAllElements(0);
  workingCopies_.clear();
  copyTransforms_.clear();
  {
    RelationLists lists;
    // Read before the loop below takes relationships and dimensions out of the select set.
    result = lists.Read(selectSet_);
    if (FAILED(result)) return result;
    // What the apply will delete; relationships that are not drawn are skipped.
    for (LONG i = 0; i < lists.outsideCount; ++i) {
      if (!host::QueryPtr<IZDimension>(lists.outside[i])) dropDisplay_.AddElement(lists.outside[i], 1);
    }
  }

  // The loop runs over a snapshot, so the Remove inside it does not disturb the walk.
  for (const host::ComPtr<IUnknown>& element : SelectedElements(selectSet_)) {
    if (host::QueryPtr<IZRelationship2d>(element.Get()) || host::QueryPtr<IZDimension>(element.Get())) {
      selectSet_->Remove(element.Get());
      continue;
    }
    AppendHeld(sourceElements_, element.Get());
    sourceDisplay_.AddElement(element.Get(), 1);
  }
  if (sourceElements_.GetSize() > 0) {
    host::ComPtr<IUnknown> enumerator;
    result = selectSet_->Enumerate(enumerator.Out());
    // The subclass measures its transform from the sources' place and the first preview starts
    // from the identity, so the copies must begin exactly on their sources. Zero is passed for
    // both values.
    VARIANT none{};
    none.vt = VT_R8;
    none.dblVal = 0.0;
    if (SUCCEEDED(result)) result = CopyAndSelectElements(enumerator.Get(), none, none);
    if (FAILED(result)) return result;
    // The copying call leaves the copies selected in place of the sources, so they are read back
    // from the select set.
    workingCopies_ = SelectedElements(selectSet_);
    for (const host::ComPtr<IUnknown>& copy : workingCopies_) {
      // A copy that cannot be transformed is still displayed and dropped with the others, but it
      // does not follow the pointer.
      if (auto transformable = host::QueryPtr<IZTransformable>(copy.Get())) copyTransforms_.push_back(transformable);
      if (auto owned = host::QueryPtr<IZOwnedObject>(copy.Get())) owned->SetOwner(nullptr);
      // Drawn by copiesDisplay_ alone, a copy that follows the pointer
      // repaints nothing of the drawing beneath.
      host::ShowAsTemporaryGraphics(copy.Get(), true);
      copiesDisplay_.AddElement(copy.Get(), 0);
    }
    result = RelateCopiesAsSources(workingCopies_);
    if (FAILED(result)) return result;
  }
  // The selection held only relationships and dimensions, which have all been removed. That is not
  // an error; the cleared flag tells Activate to go back to selecting.
  if (sourceElements_.GetSize() == 0) {
    haveSelection_ = 0;
    return S_OK;
  }
  return Refresh();
}

// Copied connected lines are connected to each other, not to their sources.
HRESULT ManipulateTarget::RelateCopiesAsSources(const std::vector<host::ComPtr<IUnknown>>& copies) {
  // Sources and copies are paired by index, both in selection order. If one of three sources gave
  // no copy, later pairs would be shifted and relate the wrong elements, so with unequal counts no
  // relationships are copied.
  if (copies.size() != static_cast<std::size_t>(sourceElements_.GetSize())) return S_OK;
  // Borrowed pointers: the caller's vector holds the references during the call.
  std::vector<IUnknown*> made;
  for (const host::ComPtr<IUnknown>& copy : copies) made.push_back(copy.Get());
  host::ComPtr<IUnknown> group;
  const HRESULT result = GetDocumentGroup(document_, group.Out());
  if (FAILED(result)) return result;
  return CopyRelationsAmong(sourceElements_.GetData(), made.data(), static_cast<LONG>(made.size()), group.Get());
}

// Reads the select set, so it must run while the copies are in it; with the sources selected it
// would delete their own relationships.
HRESULT ManipulateTarget::DeleteRelationsAmongCopies() {
  RelationLists lists;
  HRESULT result = lists.Read(selectSet_);
  for (LONG i = 0; SUCCEEDED(result) && i < lists.insideCount; ++i) result = DeleteRelation(lists.inside[i]);
  return result;
}

// Acts on whatever is selected at the moment, copies or sources, so the caller has to know which
// phase the command is in.
HRESULT ManipulateTarget::TransformSelection(const Matrix2d& matrix) {
  return haveSelection_ ? TransformElements(SelectedElements(selectSet_), matrix) : S_OK;
}

HRESULT ManipulateTarget::TransformElements(const std::vector<host::ComPtr<IUnknown>>& elements,
                                            const Matrix2d& matrix) {
  // Elements without IZTransformable are passed over. The first failure ends the loop, and
  // elements before it keep their new place.
  for (const host::ComPtr<IUnknown>& element : elements) {
    auto transformable = host::QueryPtr<IZTransformable>(element.Get());
    if (!transformable) continue;
    HRESULT result = NotifyAssocInterfaceChanged(element.Get(), &IZTransformable::iid);
    if (SUCCEEDED(result)) result = transformable->Transform(&matrix);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// The increment takes back the last step and then makes the new one. After a move of 10,
// keptInverse_ is a move of -10; a new step of 15 gives an increment of 5, and keptInverse_
// becomes -15. Because the call updates keptInverse_, each increment has to be applied exactly
// once. If the step cannot be built, both matrices stay unchanged.
HRESULT ManipulateTarget::BuildTransform(Matrix2d* increment) {
  Matrix2d step{};
  const HRESULT result = BuildStepTransform(&step);
  if (FAILED(result)) return result;
  *increment = MultiplyMatrix2d(step, keptInverse_);
  if (IsMatrix2dInvertible(step)) InvertMatrix2d(step, &keptInverse_);
  return S_OK;
}

// The stages run in order and the first failure skips the rest, except that the cursor is set
// regardless. The apply comes last, so it works from a preview that already matches the current
// input.
HRESULT ManipulateTarget::UpdateDynamics() {
  HRESULT result = helper_.RefreshDisplay(view_);
  SetStepCursor();
  if (SUCCEEDED(result)) {
    extraDynamics_ = WantsExtraDynamics() ? 1 : 0;
    if (extraDynamics_) result = DrawExtraDynamics();
  }
  if (SUCCEEDED(result) && IsPreviewReady()) result = PreviewStep();
  if (SUCCEEDED(result)) result = Refresh();
  if (SUCCEEDED(result)) result = helper_.ShowIndicators(view_);
  if (SUCCEEDED(result) && applyPending_) result = Apply();
  return result;
}

HRESULT ManipulateTarget::PreviewStep() {
  // The first preview has nothing to take back, so it starts from the identity and its increment
  // is the whole step. If the step then cannot be built, a later undo applies just the identity.
  if (!previewApplied_) {
    previewApplied_ = 1;
    keptInverse_ = CreateIdentityMatrix2d();
  }
  Matrix2d increment{};
  HRESULT result = BuildTransform(&increment);
  if (SUCCEEDED(result) && haveSelection_) result = MoveWorkingCopies(increment);
  // Shown again after a step that cleared their display.
  if (copiesDisplay_.elementCount() == 0) {
    for (const host::ComPtr<IUnknown>& copy : workingCopies_) copiesDisplay_.AddElement(copy.Get(), 0);
  }
  // The copies show where they went at the next update, over the kept picture.
  copiesDisplay_.RedrawArea(nullptr, nullptr);
  return result;
}

// Nothing files or relates the copies while they follow the pointer: they
// move without a change notice each. The apply and the undo of the preview
// transform them with notices, so the solve sees where they end up.
HRESULT ManipulateTarget::MoveWorkingCopies(const Matrix2d& increment) {
  for (const host::ComPtr<IZTransformable>& copy : copyTransforms_) {
    if (const HRESULT result = copy->Transform(&increment); FAILED(result)) return result;
  }
  return S_OK;
}

// Takes the copies back to their sources' place with one transform: after a preview at 15,
// keptInverse_ moves them by -15. It goes through the select set, which must still hold the
// copies. Clearing previewApplied_ makes a second call harmless and lets the next PreviewStep
// start from the identity.
HRESULT ManipulateTarget::UndoPreview() {
  dynamicsDisplay_.ClearGeometries(view_, 1);
  extraDynamics_ = 0;
  HRESULT result = S_OK;
  if (previewApplied_) {
    copiesDisplay_.RemoveAllElements(0);
    result = TransformSelection(keptInverse_);
    previewApplied_ = 0;
  }
  Refresh();
  return result;
}

HRESULT ManipulateTarget::DropCopies() {
  // Without sources set aside there are no working copies, and the select set holds the user's own
  // elements, which the removal below would delete.
  if (sourceElements_.GetSize() == 0) return S_OK;
  // The copies leave the document, so no display list may draw them again.
  copiesDisplay_.RemoveAllElements(1);
  // One recompute after all of them: one each would make dropping many
  // copies cost the square of their count.
  HRESULT result = DeleteRelationsAmongCopies();
  for (const host::ComPtr<IUnknown>& copy : SelectedElements(selectSet_)) {
    const HRESULT removed = RemoveAssocObject(copy.Get());
    // A failed removal does not stop the loop; the first error is kept and returned at the end.
    if (SUCCEEDED(result)) result = removed;
  }
  const HRESULT recomputed = RecomputeAssociations();
  if (SUCCEEDED(result)) result = recomputed;
  selectSet_->RemoveAll();
  workingCopies_.clear();
  copyTransforms_.clear();
  // The original selection returns before the array is emptied, since the array is where it is
  // kept. The empty array then makes another call return at once.
  for (INT_PTR i = 0; i < sourceElements_.GetSize(); ++i) selectSet_->Add(sourceElements_.GetAt(i));
  sourceElements_.SetSize(0);
  dropDisplay_.RemoveAllElements(1);
  sourceDisplay_.RemoveAllElements(1);
  return result;
}

HRESULT ManipulateTarget::Abandon() {
  helper_.EraseIndicators();
  KillPauseTimer();
  picker_.ClearHighlight();
  dropDisplay_.RemoveAllElements(1);
  sourceDisplay_.RemoveAllElements(1);
  UndoPreview();
  DropCopies();
  HRESULT result = Recompute();
  // Without an initial selection the command stays active and starts over at step 0. With one,
  // there is nothing to go back to, so the command is stopped, and finished_ keeps ShowStepPrompt
  // silent.
  if (!startedWithSelection_) {
    EmptySelection();
    step_ = haveSelection_ = 0;
    pointInputEnabled_ = 1;
    result = Recompute();
  } else if (commandManager_ != nullptr) {
    commandManager_->StopCommand();
    finished_ = 1;
  }
  return result;
}

// collector is an index into collectors_, so it must be 0 or 1. The old indicators are erased
// before the new location is searched, and a failed search leaves the point as the caller gave it.
HRESULT ManipulateTarget::SnapPoint(LONG x, LONG y, Point2d* point, int collector) {
  helper_.EraseIndicators();
  HRESULT result = helper_.LocateAt(view_, x, y, 0);
  if (SUCCEEDED(result)) result = helper_.UpdateAtPoint(view_, document_, point, &collectors_[collector], collector);
  return result;
}

HWND ManipulateTarget::CopyToggle() const {
  return commandRibbon_ != nullptr ? commandRibbon_->GetDlgItem(kCopyToggle) : nullptr;
}

void ManipulateTarget::InitCopyToggle() {
  // FromHandlePermanent makes no temporary wrapper, so the cast succeeds only for a control that
  // already has a ZButton object. With no ribbon or no button this does nothing.
  if (auto* button = dynamic_cast<ZButton*>(CWnd::FromHandlePermanent(CopyToggle()))) {
    button->SetButtonStyle(ZButton::kStateButton);
    SendMessage(button->GetSafeHwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

int ManipulateTarget::ReadCopyToggle() const {
  const HWND button = CopyToggle();
  // A missing ribbon or button counts as released.
  return button != nullptr && (SendMessage(button, BM_GETSTATE, 0, 0) & ZButton::kStateOn) != 0 ? 1 : 0;
}

HRESULT ManipulateTarget::ShowConstructionLine(const Line2d& line) {
  // The element is made once; later calls only change its curve.
  if (!temporaryLine_) {
    IUnknown* made = nullptr;
    HCreateLine2d(nullptr, &line, nullptr, &made, 1);
    if (made == nullptr) {
      MessageBox(nullptr, "HCreateLine2d Function Failed on Create Line", "", MB_OK);
      return E_FAIL;
    }
    temporaryLine_ = host::ComPtr<IUnknown>::Adopt(made);
    // Keeps a second reference in a raw pointer, which ReleaseConstructionLine has to release by
    // hand.
    made->QueryInterface(IZLine2d::iid, reinterpret_cast<void**>(&constructionLine_));
    collectors_[0].BindOperand(made, 0);
    helper_.SetDynamicElement(made);
  }
  return constructionLine_ != nullptr ? constructionLine_->SetCurve(&line) : E_FAIL;
}

// Lets go of the interface first, then removes the element, then drops the last reference held
// here. Both pointers end up empty, so calling it again has no effect.
void ManipulateTarget::ReleaseConstructionLine() {
  if (constructionLine_ != nullptr) constructionLine_->Release();
  constructionLine_ = nullptr;
  if (temporaryLine_) RemoveAssocObject(temporaryLine_.Get());
  temporaryLine_.Reset();
}

// The centre of the box around all ranges, not the mean of their centres: x ranges 0 to 10 and 20
// to 40 give 20, not 17.5. Elements without a readable range are skipped, and with none left the
// result is the origin.
Point2d ManipulateTarget::SourcesRangeCenter() const {
  Range2d merged{{0.0, 0.0}, {0.0, 0.0}};
  bool first = true;
  for (INT_PTR i = 0; i < sourceElements_.GetSize(); ++i) {
    const auto shape = host::QueryPtr<IZElement2d>(sourceElements_.GetAt(i));
    Range2d range{};
    if (!shape || FAILED(shape->GetRange2d(&range.low.x, &range.low.y, &range.high.x, &range.high.y))) continue;
    // The first range replaces the zero box instead of merging with it. Otherwise sources from 10
    // to 40 would be centred at 20 rather than 25, because the origin would count as part of them.
    merged = first ? range : Range2d{{std::min(merged.low.x, range.low.x), std::min(merged.low.y, range.low.y)},
                                     {std::max(merged.high.x, range.high.x), std::max(merged.high.y, range.high.y)}};
    first = false;
  }
  return {(merged.low.x + merged.high.x) / 2, (merged.low.y + merged.high.y) / 2};
}

Point2d ManipulateTarget::WorldPoint(POINT pixel) const {
  const ViewPoint at{pixel.x, pixel.y};
  Point2d world{};
  ConvertViewToWorld(viewGraphics_, &at, &world);
  return world;
}

double ManipulateTarget::ViewSpanLength() const {
  // What the construction lines get without a view window to span.
  constexpr double kUnseenLength = 100.0;
  double length = kUnseenLength;
  HWND window = nullptr;
  if (view_ != nullptr && SUCCEEDED(view_->GetWindow(&window)) && window != nullptr) {
    RECT client{};
    GetClientRect(window, &client);
    // Width plus height is never shorter than the diagonal: an 800 by 600 window gives 1400 pixels
    // against a diagonal of 1000.
    ConvertPixelsToWorld(viewGraphics_, (client.right - client.left) + (client.bottom - client.top), &length);
  }
  return length;
}

HRESULT ManipulateTarget::OpenCommandRibbon(IUnknown* document) {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  commandRibbon_ = new ZRibbon(document, this, layout_.ribbonTemplate, resources, nullptr);
  // The constructor returns no result, so a missing window is the sign that the ribbon could not
  // be made.
  if (commandRibbon_->GetSafeHwnd() == nullptr) return E_FAIL;
  for (int field : layout_.fields) commandRibbon_->AddField(field);
  // Finds the button through commandRibbon_, so the ribbon has to exist first.
  InitCopyToggle();
  return S_OK;
}

void ManipulateTarget::ClearInference() {
  helper_.Reset();
  collectors_[0].Clear();
  collectors_[1].Clear();
}

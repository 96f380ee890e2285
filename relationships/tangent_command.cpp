// The tangent command's steps: a first line or curve, then a curve that is
// not a line after a line; or, in one pick, the junction of two elements.
#include "relationships/tangent_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/relations_api.h"
#include "host/solve/iz_relationship2d.h"
#include "host/solve/relation_type_codes.h"
#include "relationships/relationship_creation.h"

// Gathers the two elements of a tangent relation and hands them to the shared creation code. The
// state is step_ and complete_: 0/0 waits for the first element, 1/0 for the second, and 1/1 is
// ready. ProcessPick moves it on, one pick at a time or straight to 1/1 when JunctionAt finds a
// relation joining two elements under the click. CreateRelationship then uses the joined pair if
// there is one, else the two picks. HighlightAtMouse asks the same JunctionAt, so hover and click
// agree on what is taken.
IMPLEMENT_DYNCREATE(SkTgtCmd, ConstraintTarget)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_SkTgtCmd, RUNTIME_CLASS(SkTgtCmd)};

constexpr int kPromptIds[] = {12007, 12009};
// Junctions are not located as elements are: the click finds them itself.
constexpr const IID* kCurves[] = {&IZKeyPoint::iid};

bool IsLine(IUnknown* element) { return AnswersInterface(element, IZLineGeometry2d::iid); }

// The first two operand elements of a key-point connection or point-on
// relationship, counted; false for any other pick.
bool JoinedElements(IUnknown* pick, host::ComPtr<IUnknown>* first, host::ComPtr<IUnknown>* second) {
  const host::ComPtr<IZRelationship2d> relationship = host::QueryPtr<IZRelationship2d>(pick);
  LONG type = kRelationNone;
  if (!relationship || FAILED(relationship->GetTypeCode(&type))) return false;
  if (type != kRelationKeyPointConnection && type != kRelationPointOnElement) return false;
  const host::ComPtr<IZRelationshipBuilder> builder = host::QueryPtr<IZRelationshipBuilder>(pick);
  host::ComPtr<IZEnumOperands> operands;
  if (!builder || FAILED(builder->GetOperands(operands.Out())) || !operands) return false;
  RelationOperand records[2] = {{nullptr, -1}, {nullptr, -1}};
  ULONG fetched = 0;
  // The count in fetched decides, not the return value: with one operand, records[1] is left out
  // and *second becomes empty.
  operands->Next(2, records, &fetched);
  *first = host::ComPtr<IUnknown>::Adopt(fetched > 0 ? records[0].element : nullptr);
  *second = host::ComPtr<IUnknown>::Adopt(fetched > 1 ? records[1].element : nullptr);
  // On false, *first may still hold a lone element, so the pair counts only after true.
  return *first && *second;
}

}  // namespace

SkTgtCmd::SkTgtCmd() { LoadStrings(2, kPromptIds, prompts_); }

HRESULT SkTgtCmd::Activate(LONG flags) {
  HRESULT result = ConstraintTarget::Activate(flags);
  if (SUCCEEDED(result)) result = SetupPickSelector(&SkTgtCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  pickSelector_.SetAcceptableInterfaces(kCurves, static_cast<int>(std::size(kCurves)));
  return ShowStepPrompt();
}

int SkTgtCmd::AcceptCandidate(void* command, IUnknown* element) {
  const auto& self = *static_cast<SkTgtCmd*>(command);
  // Candidates are compared by identity because one COM object can give a different pointer for
  // each interface.
  const host::ComPtr<IUnknown> identity = ElementIdentity(element);
  if (self.step_ == 0) {
    return AnswersInterface(element, IZKeyPoint::iid) && identity.Get() != self.firstCurve_.Get() &&
                   identity.Get() != self.firstLine_.Get()
               ? 1
               : 0;
  }
  // After a line, another line is refused; after a curve, a line is accepted and just that same
  // curve is refused.
  if (self.firstLine_) return IsLine(element) ? 0 : 1;
  return identity.Get() != self.firstCurve_.Get() ? 1 : 0;
}

bool SkTgtCmd::JunctionAt(POINT pixel, host::ComPtr<IUnknown>* first, host::ComPtr<IUnknown>* second) {
  Point2d at{};
  double tolerance = 0.0;
  host::ComPtr<IUnknown> group;
  host::ComPtr<IUnknown> junction;
  // The pixel zone becomes a world distance in this view, so the catch area keeps its size on
  // screen. The search must answer exactly S_OK; another success code counts as nothing found.
  if (FAILED(ConvertViewToWorldQI(view_, &pixel, &at)) ||
      FAILED(ConvertPixelsToWorldQI(view_, static_cast<int>(toleranceZone_), &tolerance)) ||
      FAILED(GetRelationshipGroup(group.Out())) ||
      FindJoiningRelationAt(group.Get(), &at, tolerance, junction.Out()) != S_OK) {
    return false;
  }
  return JoinedElements(junction.Get(), first, second) && !(IsLine(first->Get()) && IsLine(second->Get()));
}

HRESULT SkTgtCmd::UnlightJunction() {
  // litFirst_ stands for the pair: both are set together, once both elements are in the highlight
  // list.
  if (!litFirst_) return S_OK;
  litFirst_.Reset();
  litSecond_.Reset();
  return highlightList_.RemoveAllElements(1);
}

HRESULT SkTgtCmd::HighlightAtMouse(HWND window) {
  host::ComPtr<IUnknown> first;
  host::ComPtr<IUnknown> second;
  if (step_ != 0 || !JunctionAt(mousePoint_, &first, &second)) {
    const HRESULT unlit = UnlightJunction();
    return FAILED(unlit) ? unlit : ConstraintTarget::HighlightAtMouse(window);
  }
  // The junction lights as the click will take it: both elements it joins.
  if (first.Get() == litFirst_.Get() && second.Get() == litSecond_.Get()) return S_OK;
  // The old pair and the selector's own highlight go before the new pair is added, so the two
  // kinds of highlight do not mix.
  HRESULT result = UnlightJunction();
  if (SUCCEEDED(result)) result = pickSelector_.ClearHighlight();
  if (SUCCEEDED(result)) result = highlightList_.AddElement(first.Get(), 1);
  if (SUCCEEDED(result)) result = highlightList_.AddElement(second.Get(), 1);
  if (FAILED(result)) return result;
  litFirst_ = first;
  litSecond_ = second;
  return Refresh();
}

HRESULT SkTgtCmd::ProcessPick() {
  HRESULT result = ClearHover();
  if (FAILED(result)) return result;
  litFirst_.Reset();
  litSecond_.Reset();
  // A junction under the click is the pick, before the elements it joins.
  host::ComPtr<IUnknown> first;
  host::ComPtr<IUnknown> second;
  // Junctions count for the first step alone; once a first element is held, a click is read as the
  // second pick.
  if (step_ == 0 && JunctionAt(clickPoint_, &first, &second)) {
    joinedFirst_ = first;
    joinedSecond_ = second;
    step_ = 1;
    complete_ = 1;
  } else if (pick_ && step_ == 0) {
    // Lines are tested first: at this step AcceptCandidate wants IZKeyPoint of lines and curves
    // alike, so the other order would file a line as a curve and lose the refusal of a line after
    // a line.
    if (IsLine(pick_.Get())) {
      firstLine_ = pick_;
    } else if (AnswersInterface(pick_.Get(), IZKeyPoint::iid)) {
      firstCurve_ = pick_;
    }
    if (firstLine_ || firstCurve_) {
      selectionList_.AddElement(pick_.Get(), 1);
      step_ = 1;
    }
  } else if (pick_ && complete_ == 0 && !(firstLine_ && IsLine(pick_.Get()))) {
    second_ = pick_;
    selectionList_.RemoveAllElements(1);
    complete_ = 1;
  }
  return FinishPick(S_OK);
}

int SkTgtCmd::IsReady() { return step_ == 1 && complete_ != 0 ? 1 : 0; }

HRESULT SkTgtCmd::CreateRelationship() {
  CreationRequest request;
  if (joinedFirst_) {
    // One attempt: the junction's own elements, without a conflict query.
    IUnknown* first = joinedFirst_.Get();
    IUnknown* second = joinedSecond_.Get();
    // The lambda carries bare pointers. The members keep the elements alive, so they must stay set
    // until the creation call below returns.
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return CreateTangentRelation(first, second, group, relationship);
    };
  } else {
    // On this path ProcessPick has filled just one of the two.
    IUnknown* first = firstLine_ ? firstLine_.Get() : firstCurve_.Get();
    IUnknown* second = second_.Get();
    request.conflictElement = second;
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return CreateTangentRelation(first, second, group, relationship);
    };
  }
  bool refused = false;
  const HRESULT result = CreateRelationshipReplacingConflict(*this, request, &refused);
  if (FAILED(result)) return result;
  return FinishCreation(refused);
}

HRESULT SkTgtCmd::ShowStepPrompt() { return ShowPrompt(prompts_[step_ == 0 ? 0 : 1]); }

void SkTgtCmd::ClearHeld() {
  joinedFirst_.Reset();
  joinedSecond_.Reset();
  firstCurve_.Reset();
  second_.Reset();
  firstLine_.Reset();
  litFirst_.Reset();
  litSecond_.Reset();
}

// Lets the elements go but leaves step_ and complete_ alone; ResetSteps is what rewinds them.
HRESULT SkTgtCmd::ReleaseOperands() {
  ClearHeld();
  return ResetPick();
}

HRESULT SkTgtCmd::ResetSteps() {
  ClearHeld();
  step_ = 0;
  complete_ = 0;
  return S_OK;
}

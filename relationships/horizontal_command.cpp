// The horizontal/vertical command's steps: a line, created at once, or a
// first and a second key point of two elements.
#include "relationships/horizontal_command.h"

#include <cmath>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/relations_api.h"
#include "host/solve/relation_type_codes.h"
#include "relationships/relationship_creation.h"

// Collects either one line or two key points, then chooses between the horizontal and the vertical
// relation from the direction found. step_ is 0 until the first pick; a line makes the command
// ready at once, while a key point waits for a second one on another element, which sets
// complete_. ShowStepPrompt also switches collectorIndex_, so each step infers into its own
// collector and its own entry of points_.
IMPLEMENT_DYNCREATE(SkHrzCmd, KeyPointCommand)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_SkHrzCmd, RUNTIME_CLASS(SkHrzCmd)};

constexpr int kPromptIds[] = {12003, 12005};

// Reads direction.y as the sine of the line's angle, which needs a direction of unit length. (0.6,
// 0.8) is vertical and (0.8, 0.6) horizontal; the absolute value makes the line's sense
// irrelevant.
bool IsSteep(const Line2d& line) { return std::fabs(line.direction.y) > SkHrzCmd::kVerticalSine; }

}  // namespace

SkHrzCmd::SkHrzCmd() { LoadStrings(2, kPromptIds, prompts_); }

HRESULT SkHrzCmd::Activate(LONG flags) {
  HRESULT result = KeyPointCommand::Activate(flags);
  if (FAILED(result)) return result;
  helper_.Initialize();
  // Key points only as the user's end-point inference allows.
  OfferKinds({kEndPointKind});
  result = SetupPickSelector(&SkHrzCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  pickSelector_.SetAcceptableInterface(&IZLineGeometry2d::iid);
  return ShowStepPrompt();
}

// More than a prompt: the collector index set here decides where the next move or click is
// inferred. It has to run after a change of step_, or the second point would overwrite points_[0].
HRESULT SkHrzCmd::ShowStepPrompt() {
  collectorIndex_ = step_ == 0 ? 0 : 1;
  return ShowPrompt(prompts_[collectorIndex_]);
}

int SkHrzCmd::AcceptCandidate(void* command, IUnknown*) {
  auto& self = *static_cast<SkHrzCmd*>(command);
  // Whole lines only while no key point is under the cursor.
  return self.step_ == 0 && self.NothingInferred() ? 1 : 0;
}

HRESULT SkHrzCmd::ShowKeyPointCandidates() {
  if (TypeCode() != kRelationKeyPointConnection) return ShowCandidates({});
  // No element hover while a key point is offered.
  pickSelector_.ClearHighlight();
  // The first element is not lit as a candidate for the second point, matching what ProcessPick
  // would turn down.
  const HeldKeyPoint inferred = InferredKeyPoint();
  if (inferred.element && inferred.element.Get() != firstElement_.Get())
    return ShowCandidates({inferred.element.Get()});
  return ShowCandidates({});
}

// The key point is tried before pick_, so a click on a line's end takes the end and not the line.
// In the second step only a key point of another element counts; other clicks change nothing.
HRESULT SkHrzCmd::ProcessPick() {
  ClearHover();
  const bool onKeyPoint = TypeCode() == kRelationKeyPointConnection;
  HeldKeyPoint inferred;
  if (onKeyPoint) inferred = InferredKeyPoint();
  const host::ComPtr<IUnknown>& element = inferred.element;
  const LONG keyPoint = inferred.keyPoint;
  if (step_ == 0) {
    if (onKeyPoint && element) {
      firstElement_ = element;
      firstKeyPoint_ = keyPoint;
      selectionList_.AddElement(element.Get(), 1);
      step_ = 1;
    } else if (pick_) {
      line_ = pick_;
      selectionList_.RemoveAllElements(1);
      step_ = 1;
    }
  } else if (complete_ == 0 && onKeyPoint && element && element.Get() != firstElement_.Get()) {
    // Two key points of one element are never aligned.
    secondElement_ = element;
    secondKeyPoint_ = keyPoint;
    selectionList_.RemoveAllElements(1);
    complete_ = 1;
  }
  return FinishPick(S_OK);
}

// A held line needs no second pick, so it is ready as soon as step_ is 1; a first key point alone
// is not.
int SkHrzCmd::IsReady() { return step_ == 1 && (complete_ != 0 || line_) ? 1 : 0; }

HRESULT SkHrzCmd::CreateRelationship() {
  CreationRequest request;
  if (line_) {
    const host::ComPtr<IZLineGeometry2d> geometry = host::QueryPtr<IZLineGeometry2d>(line_.Get());
    Line2d line{};
    if (!geometry) return E_NOINTERFACE;
    if (const HRESULT result = geometry->GetGeometry(&line); FAILED(result)) return result;
    const auto create = IsSteep(line) ? &CreateVerticalRelation : &CreateHorizontalRelation;
    IUnknown* element = line_.Get();
    // The lambdas copy raw pointers without a count of their own, so the request must not outlive
    // the references held in line_, firstElement_ and secondElement_.
    request.create = [=](IUnknown* group, IUnknown** relationship) { return create(element, group, relationship); };
  } else {
    // The direction comes from the two clicked positions, not from the exact key points. Clicks at
    // (0, 0) and (3, 4) give a sine of 0.8, hence the vertical relation.
    Line2d between{};
    // Two key points clicked at one spot give no direction.
    if (CreateLine2dFromPoints(&between, points_[0], points_[1]) != 0) return E_FAIL;
    const auto create = IsSteep(between) ? &CreateVerticalKeyPointsRelation : &CreateHorizontalKeyPointsRelation;
    IUnknown* first = firstElement_.Get();
    IUnknown* second = secondElement_.Get();
    const LONG firstKeyPoint = firstKeyPoint_;
    const LONG secondKeyPoint = secondKeyPoint_;
    // Only the key point pair names an element whose conflicting relation may be replaced; a line
    // leaves this field as it was built.
    request.conflictElement = second;
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return create(first, firstKeyPoint, second, secondKeyPoint, group, relationship);
    };
  }
  bool refused = false;
  const HRESULT result = CreateRelationshipReplacingConflict(*this, request, &refused);
  if (FAILED(result)) return result;
  return FinishCreation(refused);
}

void SkHrzCmd::ClearHeld() {
  line_.Reset();
  firstElement_.Reset();
  secondElement_.Reset();
  firstKeyPoint_ = -1;
  secondKeyPoint_ = -1;
}

// step_ and complete_ survive this call. ResetSteps must come next, or IsReady could still answer
// 1 for operands that are gone.
HRESULT SkHrzCmd::ReleaseOperands() {
  helper_.Reset();
  ClearHeld();
  return ResetPick();
}

HRESULT SkHrzCmd::ResetSteps() {
  complete_ = 0;
  step_ = 0;
  ClearHeld();
  pick_.Reset();
  collectorIndex_ = 0;
  // Old collectors would go on reporting the last key point, and AcceptCandidate would then refuse
  // whole lines.
  ResetInference();
  hoverPending_ = 0;
  return S_OK;
}

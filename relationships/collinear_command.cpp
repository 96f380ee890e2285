// The collinear command's steps: a line or a key point, then a line, or a
// key point after a line.
#include "relationships/collinear_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "host/elements/iz_key_points.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/relations_api.h"
#include "host/solve/relation_type_codes.h"
#include "relationships/relationship_creation.h"

// Collects two operands by clicks and relates them: two lines become collinear, or a key point is
// put on a line. ProcessPick fills the operands, IsReady tells when they suffice, and the step
// loop then calls CreateRelationship. firstTaken_ and secondTaken_ give the current step, while
// the filled members among firstLine_, secondLine_ and keyPoint_ tell which combination was
// picked. After a key point the line goes into secondLine_, so an empty firstLine_ means that the
// key point came first.
IMPLEMENT_DYNCREATE(SkColCmd, KeyPointCommand)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_SkColCmd, RUNTIME_CLASS(SkColCmd)};

// Step 1, step 2 after a line, step 2 after a key point.
constexpr int kPromptIds[] = {12001, 12013, 12002};

}  // namespace

SkColCmd::SkColCmd() { LoadStrings(3, kPromptIds, prompts_); }

HRESULT SkColCmd::Activate(LONG flags) {
  HRESULT result = KeyPointCommand::Activate(flags);
  if (FAILED(result)) return result;
  helper_.Initialize();
  OfferKinds({kEndPointKind});
  result = SetupPickSelector(&SkColCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  pickSelector_.SetAcceptableInterface(&IZLineGeometry2d::iid);
  return ShowStepPrompt();
}

HRESULT SkColCmd::ShowStepPrompt() {
  if (!firstTaken_) {
    collectorIndex_ = 0;
    return ShowPrompt(prompts_[0]);
  }
  collectorIndex_ = 1;
  // After a line either a line or a key point may follow, so the offer of key points stays.
  if (firstLine_) return ShowPrompt(prompts_[1]);
  // After a key point a line must follow: no more key points are offered.
  OfferKinds({});
  return ShowPrompt(prompts_[2]);
}

// `command` is the pointer handed over in SetupPickSelector. Elements already held are refused,
// including the one that owns the held key point. The comparison needs identity pointers, because
// other interfaces of one object may have different addresses.
int SkColCmd::AcceptCandidate(void* command, IUnknown* element) {
  const auto& self = *static_cast<SkColCmd*>(command);
  const host::ComPtr<IUnknown> identity = ElementIdentity(element);
  return identity.Get() != self.firstLine_.Get() && identity.Get() != self.keyPoint_.element.Get() ? 1 : 0;
}

HRESULT SkColCmd::ShowKeyPointCandidates() {
  const bool offered = !firstTaken_ || (firstLine_ && !secondTaken_);
  if (!offered || TypeCode() != kRelationKeyPointConnection) return ShowCandidates({});
  pickSelector_.ClearHighlight();
  const HeldKeyPoint inferred = InferredKeyPoint();
  // Key points of the held line are not shown, since ProcessPick would not take them.
  if (inferred.element && inferred.element.Get() != firstLine_.Get()) return ShowCandidates({inferred.element.Get()});
  return ShowCandidates({});
}

HRESULT SkColCmd::ProcessPick() {
  ClearHover();
  const bool onKeyPoint = TypeCode() == kRelationKeyPointConnection;
  const HeldKeyPoint inferred = onKeyPoint ? InferredKeyPoint() : HeldKeyPoint{};
  if (!firstTaken_) {
    // An inferred key point goes before the element under the mouse; the line is taken only when
    // there is none.
    if (inferred.element) {
      keyPoint_ = inferred;
      selectionList_.AddElement(keyPoint_.element.Get(), 1);
      firstTaken_ = true;
    } else if (pick_) {
      firstLine_ = pick_;
      selectionList_.AddElement(firstLine_.Get(), 1);
      firstTaken_ = true;
    }
  } else if (!secondTaken_) {
    if (firstLine_ && inferred.element) {
      // A key point of the line itself is on it already.
      if (inferred.element.Get() != firstLine_.Get()) {
        keyPoint_ = inferred;
        secondTaken_ = true;
      }
    } else if (pick_) {
      // Reached after a key point, or after a line when no key point was inferred.
      secondLine_ = pick_;
      secondTaken_ = true;
    }
    if (secondTaken_) selectionList_.RemoveAllElements(1);
  }
  // FinishPick runs the step loop and then empties pick_, so the operands must be stored by now.
  return FinishPick(S_OK);
}

int SkColCmd::IsReady() {
  // Line then key point gives lines = 1 with a key point, which is ready once secondTaken_ is set.
  // A single line is not.
  const int lines = (firstLine_ ? 1 : 0) + (secondLine_ ? 1 : 0);
  return secondTaken_ && (lines == 2 || (lines == 1 && keyPoint_.element)) ? 1 : 0;
}

HRESULT SkColCmd::CreateRelationship() {
  CreationRequest request;
  if (firstLine_ && secondLine_) {
    IUnknown* first = firstLine_.Get();
    IUnknown* second = secondLine_.Get();
    request.conflictElement = second;
    // The captured pointers are raw. The members keep the elements alive until FinishCreation
    // releases them, so the request must not outlive this call.
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return CreateCollinearRelation(first, second, group, relationship);
    };
  } else {
    IUnknown* element = keyPoint_.element.Get();
    const LONG index = keyPoint_.keyPoint;
    IUnknown* line = firstLine_ ? firstLine_.Get() : secondLine_.Get();
    // Only a key point picked first is moved; one picked after a line stays where it is at this
    // point.
    if (!firstLine_) {
      LONG constrained = 0;
      HRESULT result = IsKeyPointConstrained(element, 1, &index, &constrained);
      if (FAILED(result)) return result;
      if (constrained == 0) {
        // A free key point moves to where the line was clicked.
        const host::ComPtr<IZKeyPoints> keyPoints = host::QueryPtr<IZKeyPoints>(element);
        if (!keyPoints) return E_NOINTERFACE;
        NotifyAssocInterfaceChanged(element, &IZKeyPoints::iid);
        const Point3d destination{points_[1].x, points_[1].y, 0.0};
        result = keyPoints->SetKeyPoint(index, &destination);
        if (SUCCEEDED(result)) result = Recompute();
        // RELATIONS_E_CANNOT_ADD does not stop the command here: the relationship is still
        // attempted. Other failures end it.
        if (FAILED(result) && result != RELATIONS_E_CANNOT_ADD) return result;
      }
    }
    // The conflict query asks about the second pick's element.
    request.conflictElement = firstLine_ ? element : line;
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return CreatePointOnRelation(element, index, line, group, relationship);
    };
  }
  bool refused = false;
  const HRESULT result = CreateRelationshipReplacingConflict(*this, request, &refused);
  // The operands are still held on this path; UpdateSteps beeps and releases them.
  if (FAILED(result)) return result;
  return FinishCreation(refused);
}

void SkColCmd::ClearHeld() {
  firstLine_.Reset();
  secondLine_.Reset();
  keyPoint_ = {};
  firstTaken_ = false;
  secondTaken_ = false;
}

HRESULT SkColCmd::ReleaseOperands() {
  ClearHeld();
  helper_.Reset();
  return ResetPick();
}

HRESULT SkColCmd::ResetSteps() {
  ClearHeld();
  ResetInference();
  collectorIndex_ = 0;
  // ShowStepPrompt withdraws the key points after one was picked first, so they must be offered
  // again for the new first step.
  OfferKinds({kEndPointKind});
  return S_OK;
}

// The point-on command's steps: a key point or a crossing first, then the
// element, key point or crossing it goes on.
#include "relationships/point_on_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "host/elements/iz_key_points.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/relations/relations_api.h"
#include "host/solve/relation_type_codes.h"
#include "relationships/relationship_creation.h"

// Takes the operands of a point-on relationship in two clicks and creates it once both are held.
// ProcessPick sends a click to the first or second step, and both routes fill the same fields:
// keyPoint_ for what moves, target_ for what it goes on, and secondCrossing_ when the target is a
// crossing. Taking a crossing first reverses the order, so target_ is filled before keyPoint_.
// CreateRelationship then moves an unconstrained key point to the clicked place and runs the
// shared creation procedure. The offered inference kinds depend on crossingFirst_ and
// crossingsOffered_, so OfferStepKinds has to follow a change of either flag.
IMPLEMENT_DYNCREATE(SkPtoCmd, KeyPointCommand)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_SkPtoCmd, RUNTIME_CLASS(SkPtoCmd)};

// Step 1, step 2, step 2 after a crossing.
constexpr int kPromptIds[] = {12011, 12012, 12005};

// Being in the document means having an owner: a call that answers anything but S_OK, or S_OK with
// a null owner, counts as gone.
bool InDocument(IUnknown* element) {
  const host::ComPtr<IZOwnedObject> owned = host::QueryPtr<IZOwnedObject>(element);
  host::ComPtr<IUnknown> owner;
  return owned && owned->GetOwner(owner.Out()) == S_OK && owner;
}

// A negative index stands for the whole element, as in the -1 stored for crossings and lines, so
// ownership alone decides. Otherwise the index must be below the current count: with a count of 3,
// indexes 0 to 2 pass and 3 fails.
bool HasKeyPoint(IUnknown* element, LONG keyPoint) {
  if (keyPoint < 0) return InDocument(element);
  const host::ComPtr<IZKeyPoints> keyPoints = host::QueryPtr<IZKeyPoints>(element);
  LONG count = 0;
  return InDocument(element) && keyPoints && SUCCEEDED(keyPoints->GetCount(&count)) && keyPoint < count;
}

}  // namespace

SkPtoCmd::SkPtoCmd() { LoadStrings(3, kPromptIds, prompts_); }

// A crossing that was taken outranks crossingsOffered_, since one relationship has room for one
// crossing.
void SkPtoCmd::OfferStepKinds() {
  if (crossingFirst_) {
    // After a crossing only a key point completes the pick.
    OfferKinds({kEndPointKind});
  } else if (crossingsOffered_) {
    OfferKinds({kEndPointKind, kPointOnKind, kCrossingKind});
  } else {
    OfferKinds({kEndPointKind, kPointOnKind});
  }
}

// Empty fields are skipped, so a command that holds nothing passes and a first activation does not
// take the reset branch in Activate.
bool SkPtoCmd::PicksStillHold() {
  if (keyPoint_.element && !HasKeyPoint(keyPoint_.element.Get(), keyPoint_.keyPoint)) return false;
  if (target_.element && !HasKeyPoint(target_.element.Get(), target_.keyPoint)) return false;
  return !secondCrossing_ || InDocument(secondCrossing_.Get());
}

HRESULT SkPtoCmd::Activate(LONG flags) {
  HRESULT result = KeyPointCommand::Activate(flags);
  if (FAILED(result)) return result;
  helper_.Initialize();
  // Picks kept over a suspension whose elements went meanwhile start over.
  if (!PicksStillHold()) {
    ClearHeld();
    ResetSteps();
  }
  // Needed on a resume as well: the kept picks may stand at the second step, whose kinds differ
  // from those of a fresh start.
  OfferStepKinds();
  result = SetupPickSelector(&SkPtoCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  // The selector is limited to lines, so a target of another kind has to come through the
  // inference.
  pickSelector_.SetAcceptableInterface(&IZLineGeometry2d::iid);
  // The picks held over a suspension are shown again.
  if (keyPoint_.element) selectionList_.AddElement(keyPoint_.element.Get(), 1);
  // Once complete_ is set, ProcessSecondPick has already taken the crossing's elements out of the
  // list, so they are not shown again.
  if (crossingFirst_ && complete_ == 0) {
    selectionList_.AddElement(target_.element.Get(), 1);
    selectionList_.AddElement(secondCrossing_.Get(), 1);
  }
  return ShowStepPrompt();
}

HRESULT SkPtoCmd::ShowStepPrompt() {
  if (step_ == 0) {
    collectorIndex_ = 0;
    return ShowPrompt(prompts_[0]);
  }
  collectorIndex_ = 1;
  return ShowPrompt(prompts_[crossingFirst_ ? 2 : 1]);
}

// Compares bare pointers, which works between COM identities; another interface pointer of the
// same element would not match.
bool SkPtoCmd::IsCrossingElement(IUnknown* element) const {
  return element == target_.element.Get() || element == secondCrossing_.Get();
}

// The selector's callback, with the command handed back as a void pointer; 1 accepts the element.
// At step 0 it refuses everything, so the first operand can come only from the inference. The
// candidate is reduced to its identity before it is compared with the held element, because the
// selector may pass another interface of the same object.
int SkPtoCmd::AcceptCandidate(void* command, IUnknown* element) {
  auto& self = *static_cast<SkPtoCmd*>(command);
  // Whole lines only as targets, and only while nothing else is under the cursor.
  return self.NothingInferred() && self.step_ != 0 && self.complete_ == 0 && !self.crossingFirst_ &&
                 ElementIdentity(element).Get() != self.keyPoint_.element.Get()
             ? 1
             : 0;
}

// Chooses what to highlight by the same tests as ProcessFirstPick and ProcessSecondPick, so the
// inferred elements shown are those a click would take. Change the two sides together, or the
// highlight will promise a pick that is then ignored.
HRESULT SkPtoCmd::ShowKeyPointCandidates() {
  const LONG type = TypeCode();
  std::vector<HeldKeyPoint> inferred;
  if (type != kRelationNone) InferredOperands(&inferred);
  IUnknown* held = keyPoint_.element.Get();
  std::vector<IUnknown*> shown;
  // Shows a crossing only when both operands are there and neither is the held key point's
  // element. At step 0 nothing is held yet.
  const auto crossingElements = [&] {
    if (inferred.size() < 2) return;
    if (inferred[0].element.Get() == held || inferred[1].element.Get() == held) return;
    shown = {inferred[0].element.Get(), inferred[1].element.Get()};
  };
  if (complete_ != 0 || inferred.empty()) {
    // Nothing to offer beyond the selector's own hover.
  } else if (step_ == 0) {
    if (type == kRelationCrossing) {
      crossingElements();
    } else if (type == kRelationKeyPointConnection) {
      shown = {inferred[0].element.Get()};
    }
  } else if (crossingFirst_) {
    // The selector's own highlight goes first, so that a line it found is not lit beside the
    // inferred element.
    pickSelector_.ClearHighlight();
    if (type == kRelationKeyPointConnection && !IsCrossingElement(inferred[0].element.Get())) {
      shown = {inferred[0].element.Get()};
    }
  } else if (type == kRelationCrossing || type == kRelationKeyPointConnection || type == kRelationPointOnElement) {
    pickSelector_.ClearHighlight();
    if (type == kRelationCrossing) {
      crossingElements();
    } else if (inferred[0].element.Get() != held) {
      shown = {inferred[0].element.Get()};
    }
  }
  return ShowCandidates(shown);
}

// step_ advances only when an operand was taken. A click that infers neither kind leaves the
// command at step 0, but crossings are on offer from then on.
void SkPtoCmd::ProcessFirstPick(LONG type, const std::vector<HeldKeyPoint>& inferred) {
  if (type == kRelationCrossing && inferred.size() >= 2) {
    // Index -1 marks a whole element: a crossing is held as two elements without key points.
    target_ = {inferred[0].element, -1};
    secondCrossing_ = inferred[1].element;
    selectionList_.AddElement(target_.element.Get(), 1);
    selectionList_.AddElement(secondCrossing_.Get(), 1);
    crossingFirst_ = true;
    step_ = 1;
  } else if (type == kRelationKeyPointConnection && !inferred.empty()) {
    keyPoint_ = inferred[0];
    selectionList_.AddElement(keyPoint_.element.Get(), 1);
    step_ = 1;
  }
  // From the first click on, crossings are offered too (unless one was taken).
  crossingsOffered_ = true;
  OfferStepKinds();
}

// Each early return leaves complete_ at 0 and the held operands untouched, so the user simply
// clicks again. The order of the branches matters: a crossing inferred after a crossing fails the
// first test and ends at the plain crossingFirst_ branch, which ignores it.
void SkPtoCmd::ProcessSecondPick(LONG type, const std::vector<HeldKeyPoint>& inferred) {
  IUnknown* held = keyPoint_.element.Get();
  if (type == kRelationCrossing && !crossingFirst_) {
    if (inferred.size() < 2 || inferred[0].element.Get() == held || inferred[1].element.Get() == held) return;
    target_ = {inferred[0].element, -1};
    secondCrossing_ = inferred[1].element;
  } else if (type == kRelationKeyPointConnection && crossingFirst_) {
    if (inferred.empty() || IsCrossingElement(inferred[0].element.Get())) return;
    keyPoint_ = inferred[0];
  } else if (type == kRelationKeyPointConnection) {
    if (inferred.empty() || inferred[0].element.Get() == held) return;
    // Keeps the key-point index with the element; CreateRelationship uses it to choose a key-point
    // relationship over one with the whole element.
    target_ = inferred[0];
  } else if (crossingFirst_) {
    return;
  } else if (type == kRelationPointOnElement || type == kRelationNone) {
    // An inferred point-on operand wins over the selector's pick. With no inference, pick_ is the
    // line AcceptCandidate let through, or null when the click hit nothing.
    const host::ComPtr<IUnknown> element =
        type == kRelationPointOnElement && !inferred.empty() ? inferred[0].element : pick_;
    if (!element || element.Get() == held) return;
    target_ = {element, -1};
  } else {
    return;
  }
  selectionList_.RemoveAllElements(1);
  complete_ = 1;
}

// Clicks after completion change no operand but still go through FinishPick. Without an inferred
// type the operand list stays empty, which both steps allow for.
HRESULT SkPtoCmd::ProcessPick() {
  ClearHover();
  const LONG type = TypeCode();
  std::vector<HeldKeyPoint> inferred;
  if (type != kRelationNone) InferredOperands(&inferred);
  if (step_ == 0) {
    ProcessFirstPick(type, inferred);
  } else if (complete_ == 0) {
    ProcessSecondPick(type, inferred);
  }
  return FinishPick(S_OK);
}

HRESULT SkPtoCmd::MoveFreeKeyPoint() {
  IUnknown* element = keyPoint_.element.Get();
  const host::ComPtr<IZKeyPoints> keyPoints = host::QueryPtr<IZKeyPoints>(element);
  if (!keyPoints) return E_NOINTERFACE;
  // Where the crossing was clicked, or where the target was.
  const Point2d& at = points_[crossingFirst_ ? 0 : 1];
  const Point3d destination{at.x, at.y, 0.0};
  NotifyAssocInterfaceChanged(element, &IZKeyPoints::iid);
  const HRESULT moved = keyPoints->SetKeyPoint(keyPoint_.keyPoint, &destination);
  // A refused move is not a failure: the key point stays where it is and the relationship is still
  // tried.
  if (moved == RELATIONS_E_CANNOT_ADD) return S_OK;
  if (FAILED(moved)) return moved;
  return Recompute();
}

// A key point that already carries relationships is not moved, since a move could upset them. The
// creation operation is bound as a lambda over plain pointers; the held members keep those
// elements counted while the request runs, so they must not be cleared before it returns.
HRESULT SkPtoCmd::CreateRelationship() {
  LONG constrained = 0;
  HRESULT result = IsKeyPointConstrained(keyPoint_.element.Get(), 1, &keyPoint_.keyPoint, &constrained);
  if (FAILED(result)) return result;
  if (constrained == 0) {
    result = MoveFreeKeyPoint();
    if (FAILED(result)) return result;
  }
  IUnknown* element = keyPoint_.element.Get();
  const LONG index = keyPoint_.keyPoint;
  IUnknown* target = target_.element.Get();
  const LONG targetIndex = target_.keyPoint;
  CreationRequest request;
  if (secondCrossing_) {
    // One attempt: the crossing is where the user put the key point.
    IUnknown* other = secondCrossing_.Get();
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return CreatePointOnRelationAt(element, index, target, other, group, relationship);
    };
  } else {
    // A key point that carries relationships keeps them: no conflict is replaced.
    if (constrained == 0) request.conflictElement = target;
    request.create = [=](IUnknown* group, IUnknown** relationship) {
      return targetIndex != -1 ? CreateKeyPointOnRelation(element, index, target, targetIndex, group, relationship)
                               : CreatePointOnRelation(element, index, target, group, relationship);
    };
  }
  // A refusal arrives beside a success code, so FinishCreation has to be told about it separately.
  bool refused = false;
  result = CreateRelationshipReplacingConflict(*this, request, &refused);
  if (FAILED(result)) return result;
  return FinishCreation(refused);
}

// Leaves step_ and complete_ alone; ResetSteps is the call that returns the whole sequence to its
// start.
void SkPtoCmd::ClearHeld() {
  keyPoint_ = {};
  target_ = {};
  secondCrossing_.Reset();
  crossingFirst_ = false;
  crossingsOffered_ = false;
}

HRESULT SkPtoCmd::ReleaseOperands() {
  helper_.Reset();
  ClearHeld();
  return ResetPick();
}

HRESULT SkPtoCmd::ResetSteps() {
  complete_ = 0;
  step_ = 0;
  ClearHeld();
  collectorIndex_ = 0;
  ResetInference();
  hoverPending_ = 0;
  // Comes after ClearHeld, because the kinds follow from the flags it resets: end points and
  // point-on, without crossings.
  OfferStepKinds();
  return S_OK;
}

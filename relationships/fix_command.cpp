// The fix command: end points and centres as the user infers them (never
// mid points), or a whole element.
#include "relationships/fix_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/iz_key_point.h"
#include "host/relations/relations_api.h"
#include "host/solve/relation_type_codes.h"

// Takes a single pick and creates the fix relation from it within the same click. Activate sets up
// what may be inferred, ProcessPick turns the inferred key point or the picked element into
// element_ and keyPoint_, and FinishPick then runs the step loop that calls CreateRelationship
// once complete_ is set. An inferred key point goes before a whole element, both in the hover and
// at the click.
IMPLEMENT_DYNCREATE(SkFrzCmd, KeyPointCommand)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_SkFrzCmd, RUNTIME_CLASS(SkFrzCmd)};

constexpr int kPromptId = 12012;

}  // namespace

SkFrzCmd::SkFrzCmd() {
  LoadStrings(1, &kPromptId, &prompt_);
  // The element hover is wanted on every move here.
  refreshOnHover_ = 1;
}

HRESULT SkFrzCmd::Activate(LONG flags) {
  HRESULT result = KeyPointCommand::Activate(flags);
  if (FAILED(result)) return result;
  helper_.Initialize();
  LONG endPoints = 0;
  LONG centers = 0;
  LONG zone = 0;
  result = relationPrefs_.GetInferFlag(kEndPointKind, &endPoints);
  if (SUCCEEDED(result)) result = relationPrefs_.GetInferFlag(kCenterKind, &centers);
  if (SUCCEEDED(result)) result = relationPrefs_.GetToleranceZone(&zone);
  if (FAILED(result)) return result;
  // Without an engine no key points are inferred, and the command still takes whole elements
  // through the pick selector.
  if (IZInferenceEngine* engine = helper_.engine(); engine != nullptr) {
    engine->ClearRelationClasses();
    engine->EnableRelationClass(RelationKindOf(kEndPointKind)->classId);
    // Mid points are never offered: fixing one would fix nothing of its own.
    const InferenceLocateSettings settings{zone, {0, 0, 0}, endPoints, 0, centers, 0};
    engine->SetLocateSettings(&settings);
  }
  result = SetupPickSelector(&SkFrzCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  pickSelector_.SetAcceptableInterface(&IZKeyPoint::iid);
  return ShowStepPrompt();
}

// The selector calls this with the command as an untyped pointer. The element already held is
// turned down, compared by COM identity because interface pointers of one object may differ.
int SkFrzCmd::AcceptCandidate(void* command, IUnknown* element) {
  auto& self = *static_cast<SkFrzCmd*>(command);
  return self.NothingInferred() && ElementIdentity(element).Get() != self.element_.Get() ? 1 : 0;
}

// The empty list matters as much as the full one: it puts out the highlight of the key point the
// pointer has just left.
HRESULT SkFrzCmd::ShowKeyPointCandidates() {
  const HeldKeyPoint inferred = TypeCode() == kRelationKeyPointConnection ? InferredKeyPoint() : HeldKeyPoint{};
  if (inferred.element) return ShowCandidates({inferred.element.Get()});
  return ShowCandidates({});
}

// A click that finds neither a key point nor an element leaves complete_ at 0, so the command goes
// on waiting.
HRESULT SkFrzCmd::ProcessPick() {
  ClearHover();
  HeldKeyPoint inferred;
  if (TypeCode() == kRelationKeyPointConnection) inferred = InferredKeyPoint();
  const host::ComPtr<IUnknown>& element = inferred.element;
  const LONG keyPoint = inferred.keyPoint;
  if (element) {
    element_ = element;
    keyPoint_ = keyPoint;
    complete_ = 1;
  } else if (pick_) {
    element_ = pick_;
    keyPoint_ = -1;
    complete_ = 1;
  }
  return FinishPick(S_OK);
}

HRESULT SkFrzCmd::CreateRelationship() {
  host::ComPtr<IUnknown> group;
  HRESULT result = GetRelationshipGroup(group.Out());
  if (FAILED(result)) return result;
  result = CreateFixRelation(element_.Get(), keyPoint_, group.Get(), nullptr);
  // A refusal by the host is an ordinary outcome that FinishCreation reports; other failures go
  // back to UpdateSteps. The element's change is announced only when the relation was added, and
  // before FinishCreation lets go of element_.
  const bool refused = result == RELATIONS_E_CANNOT_ADD;
  if (FAILED(result) && !refused) return result;
  if (!refused) NotifyAssocInterfaceChanged(element_.Get(), &IZGraphicObject::iid);
  return FinishCreation(refused);
}

// Leaves complete_ as it is, so ResetSteps has to follow before IsReady is asked again; otherwise
// a creation would start with no element.
HRESULT SkFrzCmd::ReleaseOperands() {
  helper_.Reset();
  element_.Reset();
  return ResetPick();
}

HRESULT SkFrzCmd::ResetSteps() {
  hoverPending_ = 0;
  complete_ = 0;
  pick_.Reset();
  keyPoint_ = -1;
  element_.Reset();
  ResetInference();
  return S_OK;
}

// The two picking steps of the commands that relate two whole elements.
#include "relationships/pair_relation_command.h"

#include "relationships/relationship_creation.h"

// Drives a pick of two elements and then the creation of their relationship. step_ tells which
// element is awaited and selects both filter and prompt, while complete_ records that the second
// one is held. ProcessPick advances the two, IsReady reports when both steps are done, and
// CreateRelationship hands the pair to the host function given at construction. ResetSteps goes
// back to the first step.
IMPLEMENT_DYNAMIC(PairRelationCommand, ConstraintTarget)

PairRelationCommand::PairRelationCommand(int firstPromptId, PairCreation create) : create_(create) {
  LoadStrings(1, &firstPromptId, &firstPrompt_);
}

HRESULT PairRelationCommand::Activate(LONG flags) {
  HRESULT result = ConstraintTarget::Activate(flags);
  if (SUCCEEDED(result)) result = SetupPickSelector(&PairRelationCommand::AcceptCandidate);
  if (FAILED(result)) return result;
  ApplyFilter();
  return ShowStepPrompt();
}

void PairRelationCommand::ApplyFilter() {
  const InterfaceList filter = step_ == 0 ? FirstFilter() : SecondFilter();
  pickSelector_.SetAcceptableInterfaces(filter.data(), static_cast<int>(filter.size()));
}

// A static callback that gets its command as a plain pointer. It compares COM identities, since
// one element can be reached through different interface pointers, and so keeps an element from
// being related to itself.
int PairRelationCommand::AcceptCandidate(void* command, IUnknown* element) {
  const auto& self = *static_cast<PairRelationCommand*>(command);
  const host::ComPtr<IUnknown> identity = ElementIdentity(element);
  return identity.Get() != self.first_.Get() && identity.Get() != self.second_.Get() ? 1 : 0;
}

HRESULT PairRelationCommand::ProcessPick() {
  HRESULT result = ClearHover();
  if (pick_ && step_ == 0) {
    if (TakeFirst(pick_.Get())) {
      first_ = pick_;
      selectionList_.AddElement(first_.Get(), 1);
      // step_ has to change before ApplyFilter, which chooses its list by it; TakeFirst has
      // already run, so the second filter and prompt can depend on the kind picked.
      step_ = 1;
      ApplyFilter();
      // Loaded once a step: the prompt is shown again on every move.
      const int id = SecondPromptId();
      LoadStrings(1, &id, &secondPrompt_);
    }
  } else if (pick_ && complete_ == 0) {
    // Once complete_ is set, further picks leave the pair unchanged until ResetSteps.
    second_ = pick_;
    selectionList_.RemoveAllElements(1);
    complete_ = 1;
  }
  return FinishPick(result);
}

int PairRelationCommand::IsReady() { return step_ == 1 && complete_ != 0 ? 1 : 0; }

HRESULT PairRelationCommand::CreateRelationship() {
  // The lambda copies the function and two raw pointers, so first_ and second_ must keep their
  // references until it has run.
  const PairCreation create = create_;
  IUnknown* first = first_.Get();
  IUnknown* second = second_.Get();
  CreationRequest request{
      second, [=](IUnknown* group, IUnknown** relationship) { return create(first, second, group, relationship); }};
  bool refused = false;
  const HRESULT result = CreateRelationshipReplacingConflict(*this, request, &refused);
  if (FAILED(result)) return result;
  return FinishCreation(refused);
}

HRESULT PairRelationCommand::ShowStepPrompt() { return ShowPrompt(step_ == 0 ? firstPrompt_ : secondPrompt_); }

HRESULT PairRelationCommand::ReleaseOperands() {
  first_.Reset();
  second_.Reset();
  return ResetPick();
}

HRESULT PairRelationCommand::ResetSteps() {
  first_.Reset();
  second_.Reset();
  step_ = 0;
  complete_ = 0;
  // Comes after step_ is cleared, otherwise the second step's filter would stay in place.
  ApplyFilter();
  return S_OK;
}

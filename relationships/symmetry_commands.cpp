// The symmetry-axis and symmetric commands' steps.
#include "relationships/symmetry_commands.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/relations/relations_api.h"
#include "relationships/relationship_creation.h"
#include "relationships/symmetry_axis.h"

// Two commands share the document's symmetry axis: one replaces it with a picked line, the other
// makes two elements symmetric about a line. The first needs a single pick and stores it through
// SetSymmetryAxis. The second fills axis_, first_ and second_ in that order, and which of them is
// still empty decides the prompt, the selector's filter and the meaning of the next pick. In axis
// mode it starts from the stored axis, which leaves two picks to make.
IMPLEMENT_DYNCREATE(SkSyaCmd, ConstraintTarget)
IMPLEMENT_DYNCREATE(SkSymCmd, ConstraintTarget)

namespace {
const CatalogueFactory g_axisFactory{catalogue::CLSID_SkSyaCmd, RUNTIME_CLASS(SkSyaCmd)};
const CatalogueFactory g_symmetricFactory{catalogue::CLSID_SkSymCmd, RUNTIME_CLASS(SkSymCmd)};

constexpr int kAxisPromptId = 12029;
// Axis, first element, then the second element's by its kind.
constexpr int kSymmetricPromptIds[] = {12029, 12007, 12002, 12030, 12022, 12023, 12460};
constexpr int kAxisPrompt = 0;
constexpr int kFirstPrompt = 1;
constexpr const char* kAxisArgument = "AXIS";

// The kinds a first element may be, in the order they are tested, with the
// index of the second element's prompt.
struct MirroredKind {
  const IID* kind;
  int promptIndex;
};
// The first interface the element answers wins, so the order counts for an element that answers
// several. The indexes point into kSymmetricPromptIds: an arc gets index 3, prompt 12030.
constexpr MirroredKind kMirroredKinds[] = {
    {&IZLineGeometry2d::iid, 2},    {&IZArcGeometry2d::iid, 3},   {&IZCircleGeometry2d::iid, 4},
    {&IZEllipseGeometry2d::iid, 5}, {&IZPointGeometry2d::iid, 6},
};

}  // namespace

SkSyaCmd::SkSyaCmd() { LoadStrings(1, &kAxisPromptId, &prompt_); }

HRESULT SkSyaCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ConstraintTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  return ResetSteps();
}

HRESULT SkSyaCmd::Activate(LONG flags) {
  HRESULT result = ConstraintTarget::Activate(flags);
  if (SUCCEEDED(result)) result = SetupPickSelector(&SkSyaCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  pickSelector_.SetAcceptableInterface(&IZLineGeometry2d::iid);
  // The lists were attached only now: the axis is shown again.
  ResetSteps();
  return ShowStepPrompt();
}

// Loads the current axis and shows it in the selection colour.
HRESULT SkSyaCmd::ResetSteps() {
  done_ = 0;
  pickedLine_.Reset();
  // No axis is a normal state: the function ends with success and nothing is highlighted.
  currentAxis_ = FindSymmetryAxis(startDocument_);
  if (!currentAxis_) return S_OK;
  selectionList_.AddElement(currentAxis_.Get(), 1);
  return Refresh();
}

// The selector's callback; 1 accepts. The current axis is refused because picking it would change
// nothing. Both comparisons use identities, as the held pointers do.
int SkSyaCmd::AcceptCandidate(void* command, IUnknown* element) {
  const auto& self = *static_cast<SkSyaCmd*>(command);
  const host::ComPtr<IUnknown> identity = ElementIdentity(element);
  return AnswersInterface(element, IZLineGeometry2d::iid) && identity.Get() != self.currentAxis_.Get() &&
                 identity.Get() != self.pickedLine_.Get()
             ? 1
             : 0;
}

HRESULT SkSyaCmd::ProcessPick() {
  ClearHover();
  // Only the first pick counts. The old axis loses its highlight as soon as its replacement is
  // chosen, though the document changes later, in CreateRelationship.
  if (done_ == 0 && pick_) {
    pickedLine_ = pick_;
    selectionList_.RemoveAllElements(1);
    done_ = 1;
  }
  return FinishPick(S_OK);
}

// On a failure the picked line stays held. On success the operands are released first, and
// ResetSteps then reads the new axis back from the document and highlights it.
HRESULT SkSyaCmd::CreateRelationship() {
  const HRESULT result = SetSymmetryAxis(startDocument_, pickedLine_.Get());
  if (FAILED(result)) return result;
  ReleaseOperands();
  return ResetSteps();
}

HRESULT SkSyaCmd::ReleaseOperands() {
  currentAxis_.Reset();
  pickedLine_.Reset();
  return ResetPick();
}

SkSymCmd::SkSymCmd() { LoadStrings(static_cast<int>(std::size(kSymmetricPromptIds)), kSymmetricPromptIds, prompts_); }

HRESULT SkSymCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ConstraintTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // Needs the exact text, upper case included; a null argument or any other text means the user
  // picks the axis.
  axisMode_ = argument != nullptr && std::strcmp(argument, kAxisArgument) == 0 ? 1 : 0;
  return S_OK;
}

HRESULT SkSymCmd::Activate(LONG flags) {
  HRESULT result = ConstraintTarget::Activate(flags);
  if (SUCCEEDED(result)) result = SetupPickSelector(&SkSymCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  // Every activation starts the picks over, so none survive a suspension.
  ResetSteps();
  return ShowStepPrompt();
}

void SkSymCmd::ClearHeld() {
  axis_.Reset();
  first_.Reset();
  second_.Reset();
  kind_ = nullptr;
}

// Has to follow each change of axis_ or kind_. Without an axis the selector takes lines, then
// anything with the key-point interface, and once the first element is classified, only its kind.
void SkSymCmd::ApplyFilter() {
  const IID* filter = !axis_ ? &IZLineGeometry2d::iid : (kind_ != nullptr ? kind_ : &IZKeyPoint::iid);
  pickSelector_.SetAcceptableInterface(filter);
}

// In axis mode the document's axis is taken at once, when it has one.
HRESULT SkSymCmd::ResetSteps() {
  ClearHeld();
  if (axisMode_ != 0) {
    axis_ = FindSymmetryAxis(startDocument_);
    if (axis_) {
      selectionList_.AddElement(axis_.Get(), 1);
      Refresh();
    }
  }
  // Comes after the axis lookup: with an axis found, the filter moves straight on to the first
  // element.
  ApplyFilter();
  return S_OK;
}

HRESULT SkSymCmd::ShowStepPrompt() {
  if (!axis_) return ShowPrompt(prompts_[kAxisPrompt]);
  if (!first_) return ShowPrompt(prompts_[kFirstPrompt]);
  // promptIndex_ is valid here, because ProcessPick keeps first_ only when ClassifyFirst has set
  // the index.
  return ShowPrompt(prompts_[promptIndex_]);
}

// kind_ receives the address of a static interface id, so AcceptCandidate can compare it by
// pointer.
bool SkSymCmd::ClassifyFirst() {
  for (const MirroredKind& each : kMirroredKinds) {
    if (AnswersInterface(first_.Get(), *each.kind)) {
      kind_ = each.kind;
      promptIndex_ = each.promptIndex;
      return true;
    }
  }
  return false;
}

// Refuses an element that is already an operand, so axis, first and second element are three
// different objects.
int SkSymCmd::AcceptCandidate(void* command, IUnknown* element) {
  const auto& self = *static_cast<SkSymCmd*>(command);
  const host::ComPtr<IUnknown> identity = ElementIdentity(element);
  if (identity.Get() == self.axis_.Get() || identity.Get() == self.first_.Get() ||
      identity.Get() == self.second_.Get()) {
    return 0;
  }
  // A circle is not the mirror image of an ellipse.
  if (self.kind_ == &IZEllipseGeometry2d::iid && AnswersInterface(element, IZCircleGeometry2d::iid)) return 0;
  return 1;
}

// A pick fills the first empty operand. Once all three are held, further picks change nothing.
HRESULT SkSymCmd::ProcessPick() {
  ClearHover();
  if (pick_) {
    if (!axis_) {
      axis_ = pick_;
      selectionList_.AddElement(axis_.Get(), 1);
    } else if (!first_) {
      first_ = pick_;
      if (ClassifyFirst()) {
        selectionList_.AddElement(first_.Get(), 1);
      } else {
        // An element of none of the mirrored kinds is let go, and kind_ stays null, so the command
        // keeps asking for a first element under the same filter.
        first_.Reset();
      }
    } else if (!second_) {
      second_ = pick_;
      // The selection colour is dropped once the last operand is in.
      selectionList_.RemoveAllElements(1);
    }
    ApplyFilter();
  }
  return FinishPick(S_OK);
}

int SkSymCmd::IsReady() { return axis_ && first_ && second_ ? 1 : 0; }

HRESULT SkSymCmd::CreateRelationship() {
  IUnknown* axis = axis_.Get();
  IUnknown* first = first_.Get();
  IUnknown* second = second_.Get();
  // The conflict query asks about the second element, and a conflicting relationship found there
  // may be replaced. The lambda copies plain pointers, so the members have to hold the three
  // elements until the creation returns.
  CreationRequest request{second, [=](IUnknown* group, IUnknown** relationship) {
                            return CreateSymmetricRelation(axis, first, second, group, relationship);
                          }};
  bool refused = false;
  const HRESULT result = CreateRelationshipReplacingConflict(*this, request, &refused);
  if (FAILED(result)) return result;
  return FinishCreation(refused);
}

// axisMode_ is kept, so the next ResetSteps takes the document's axis again.
HRESULT SkSymCmd::ReleaseOperands() {
  ClearHeld();
  return ResetPick();
}

// The dimension command's pointing: which elements it takes, at which step,
// with which prompt, and the classes the host creates by identifier.
#include "annotation/sk_dim_cmd.h"

#include "annotation/dim_ribbon_template.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/command/key_hooks.h"
#include "framework/locate/view_conversions.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "platform/win32/messages.h"

// Runs the pointing of a dimension command as a series of steps: one to three elements, then the
// placement, then for a one-element command the jog. A pointer move infers what lies under the
// pointer and shows candidates; ProcessPick stores a clicked element and sets located_ for its
// step. AdvanceStep derives the next step from those marks and the type, so it can be run
// repeatedly, and ends by giving the prompt. ResetSteps clears the marks to begin again. The type
// may change on the way, as when an angle turns into one of three elements.
IMPLEMENT_DYNAMIC(SkDimCmd, KeyPointCommand)
IMPLEMENT_DYNCREATE(SkDimSmtCmd, SkDimCmd)
IMPLEMENT_DYNCREATE(SkDimAngCmd, SkDimCmd)
IMPLEMENT_DYNCREATE(SkDimDstCmd, SkDimCmd)

BEGIN_MESSAGE_MAP(SkDimCmd, KeyPointCommand)
  MapMouse<&SkDimCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMouse<&SkDimCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapKey<&SkDimCmd::OnKeyDown>(WM_KEYDOWN),
  MapKey<&SkDimCmd::OnKeyUp>(WM_KEYUP),
  MapNotification<&SkDimCmd::OnModeLength>(BN_CLICKED, SkDimCmd::kLengthButton),
  MapNotification<&SkDimCmd::OnModeAngle>(BN_CLICKED, SkDimCmd::kAngleButton),
  MapNotification<&SkDimCmd::OnModeRadius>(BN_CLICKED, SkDimCmd::kRadiusButton),
  MapNotification<&SkDimCmd::OnModeDiameter>(BN_CLICKED, SkDimCmd::kDiameterButton),
  MapNotification<&SkDimCmd::OnDrivingButton>(BN_CLICKED, SkDimCmd::kDrivingButton),
  MapNotification<&SkDimCmd::OnAffixButton>(BN_CLICKED, SkDimCmd::kAffixButton),
  MapNotification<&SkDimCmd::OnJogButton>(BN_CLICKED, SkDimCmd::kJogButton),
  MapNotification<&SkDimCmd::OnStyleFlagButton>(BN_CLICKED, SkDimCmd::kStyleFlagButton),
  MapNotification<&SkDimCmd::OnAngleOptionButton>(BN_CLICKED, SkDimCmd::kAngleOptionButton),
  MapNotification<&SkDimCmd::OnPrecisionSelected>(CBN_SELENDOK, kDimPrecisionCombo),
  MapNotification<&SkDimCmd::OnStyleSelected>(CBN_SELENDOK, kDimStyleCombo),
  MapNotification<&SkDimCmd::OnStyleNameEntered>(CBN_KILLFOCUS, kDimStyleCombo),
  MapNotification<&SkDimCmd::OnUpperToleranceChanged>(EN_CHANGE, SkDimCmd::kUpperToleranceField),
  MapNotification<&SkDimCmd::OnLowerToleranceChanged>(EN_CHANGE, SkDimCmd::kLowerToleranceField),
  MapNotification<&SkDimCmd::OnToleranceClassChanged>(EN_CHANGE, SkDimCmd::kToleranceClassField),
  MapNotification<&SkDimCmd::OnDisplayTypeButton>(BN_CLICKED, SkDimCmd::kDisplayTypeButton),
  MapNotification<&SkDimCmd::OnAxisButton>(BN_CLICKED, SkDimCmd::kAxisButton),
  MapNotification<&SkDimCmd::OnDisplayTypeChosen>(ZPelnValueSet::kItemPicked, SkDimCmd::kDisplayTypeValueSet),
  MapNotification<&SkDimCmd::OnAxisChosen>(ZPelnValueSet::kItemPicked, SkDimCmd::kAxisValueSet),
  MapMessage<&SkDimCmd::OnAffixOk>(DimAffixDlg::kOkMessage),
  MapMessage<&SkDimCmd::OnAffixApply>(DimAffixDlg::kApplyMessage),
  MapMessage<&SkDimCmd::OnAffixCancel>(DimAffixDlg::kCancelMessage),
END_MESSAGE_MAP()

namespace {

// These three classes can be made by identifier; SkDimCmd itself is declared without dynamic
// creation and has no factory.
const CatalogueFactory g_smartFactory{catalogue::CLSID_SkDimSmtCmd, RUNTIME_CLASS(SkDimSmtCmd)};
const CatalogueFactory g_angleFactory{catalogue::CLSID_SkDimAngCmd, RUNTIME_CLASS(SkDimAngCmd)};
const CatalogueFactory g_distanceFactory{catalogue::CLSID_SkDimDstCmd, RUNTIME_CLASS(SkDimDstCmd)};

// Prompt texts by index; 9 is the creation failure message.
constexpr int kPromptIds[SkDimCmd::kPromptCount] = {12378, 12380, 12379, 12381, 12382,
                                                    12383, 12384, 12385, 12377, 12033};
// Bit 30 of a WM_KEYDOWN's lParam is set when the key was already down. OnKeyDown gets the high
// word, where it is bit 14, hence the shift by 16 there.
constexpr UINT kPreviousStateBit = 1u << 30;

// The geometry interfaces an element is classified by, in the order tried.
constexpr DimElementClass kSmartClasses[] = {DimElementClass::kLine, DimElementClass::kArc, DimElementClass::kCircle,
                                             DimElementClass::kBspline, DimElementClass::kEllipse};
// Adds points and dimensions, which only the two-element family takes. The first class that
// matches wins, so the order decides for an element answering several of the interfaces.
constexpr DimElementClass kTwoElementClasses[] = {
    DimElementClass::kLine,    DimElementClass::kArc,   DimElementClass::kCircle,   DimElementClass::kBspline,
    DimElementClass::kEllipse, DimElementClass::kPoint, DimElementClass::kDimension};

bool IsLine(IUnknown* element) { return AnswersInterface(element, IZLineGeometry2d::iid); }

}  // namespace

SkDimCmd::SkDimCmd(DimensionCommandType type) : type_(type) { LoadStrings(kPromptCount, kPromptIds, prompts_); }

SkDimCmd::~SkDimCmd() {
  ExchangeDimPlacementSettings(&settings_, [this](int id) { return MainControl(id) != nullptr; }, true);
  DropDimension();
}

HRESULT SkDimCmd::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kInteractiveCommandInfo, kind, other); }

// A type that is neither smart nor of the two-element family has no classes, so no element is
// accepted for it. elementClass may be null, and is left unchanged when no class matches.
bool SkDimCmd::ClassifyElement(IUnknown* element, DimElementClass* elementClass) const {
  std::span<const DimElementClass> classes;
  if (type_ == kDimSmart) {
    classes = kSmartClasses;
  } else if (IsTwoElementFamily()) {
    classes = kTwoElementClasses;
  }
  for (DimElementClass candidate : classes) {
    if (AnswersInterface(element, DimElementClassInterface(candidate))) {
      if (elementClass != nullptr) *elementClass = candidate;
      return true;
    }
  }
  return false;
}

// Called back by the pick selector with the command as userData; 1 accepts the element and 0
// refuses it. Past the element steps the last collector is used, which keeps the index in range.
int SkDimCmd::AcceptCandidate(void* userData, IUnknown* element) {
  auto* command = static_cast<SkDimCmd*>(userData);
  const int step = command->step_ < kMaxCollectors ? command->step_ : kMaxCollectors - 1;
  LONG first = ConstraintCollector::kNoRelationship;
  LONG second = ConstraintCollector::kNoRelationship;
  command->collectors_[step].GetTypeCodes(&first, &second);
  // A key point under the pointer takes precedence over a whole element; an
  // alignment with an earlier pick takes no element and so blocks none.
  if (first == kKeyPointRelationship) return 0;
  // Distance takes whatever is offered here; ProcessPick still classifies it before storing it.
  if (command->type_ == kDimDistanceBetween) return 1;
  if (command->type_ == kDimThreeElementAngle) return IsLine(element) ? 0 : 1;
  // Compared by identity, because pointers to two interfaces of one COM object may differ.
  const host::ComPtr<IUnknown> identity = ElementIdentity(element);
  if (identity.Get() == command->elements_[0].Get() || identity.Get() == command->elements_[1].Get()) return 0;
  return command->ClassifyElement(element, nullptr) ? 1 : 0;
}

// Depends on step_, type_ and the ribbon, so these must be set before the call. Dimensions are let
// in only for the first element of an angle or distance, and not under the profile ribbon.
void SkDimCmd::SetPickFilter() {
  static const IID* const kPair[] = {&IZKeyPoint::iid, &IZDimension::iid};
  if (step_ == 0 && (type_ == kDimAngleBetween || type_ == kDimDistanceBetween) && templateId_ != kProfileDimRibbon) {
    pickSelector_.SetAcceptableInterfaces(kPair, 2);
  } else {
    pickSelector_.SetAcceptableInterface(&IZKeyPoint::iid);
  }
}

HRESULT SkDimCmd::Activate(LONG flags) {
  HRESULT result = KeyPointCommand::Activate(flags);
  if (FAILED(result)) return result;
  // Esc is no key of this command: the right button starts over.
  SetEscapeKeyHook(0, nullptr);
  helper_.Initialize();
  if (IZInferenceEngine* engine = helper_.engine(); engine != nullptr) engine->SetAlignmentMemory(1);
  ShowDisplayTypeSection(true);
  if (MainControl(kAffixButton) != nullptr) {
    // Made once and kept: Deactivate only hides it, and affixShown_ tells whether to show it on
    // the next activation.
    if (!affixDialog_) {
      HINSTANCE resources = nullptr;
      GetResourceInstance(&resources);
      affixDialog_ = std::make_unique<DimAffixDlg>(this, resources, nullptr);
    }
    if (affixShown_ != 0 && affixDialog_->IsBuilt()) ShowWindow(affixDialog_->GetSafeHwnd(), SW_SHOW);
  }
  if (SkDimRibbon* main = mainSection(); main != nullptr) main->FillStyleList();
  UpdateRibbon();
  result = SetupPickSelector(&SkDimCmd::AcceptCandidate);
  if (FAILED(result)) return result;
  SetPickFilter();
  // No step gives -1, so the prompt is shown even if the step is the one last prompted for.
  shownPrompt_ = -1;
  return ShowStepPrompt();
}

HRESULT SkDimCmd::Deactivate(LONG flags) {
  ShowDisplayTypeSection(false);
  if (affixDialog_ && affixDialog_->IsBuilt()) ShowWindow(affixDialog_->GetSafeHwnd(), SW_HIDE);
  return KeyPointCommand::Deactivate(flags);
}

HRESULT SkDimCmd::OnIdle(LONG count) {
  if (step_ < kMaxCollectors) KeyPointCommand::OnIdle(count);
  UpdateModeButtons();
  return 1;
}

void SkDimCmd::OnMouseMove(UINT flags, POINT point) {
  if (listShown_ != 0) return;
  if (flags == lastFlags_ && point.x == mousePoint_.x && point.y == mousePoint_.y) return;
  lastFlags_ = flags;
  if (step_ < kMaxCollectors) {
    collectorIndex_ = step_;
    if (FAILED(InferAt(point, 1))) return;
    HoverAt(point);
    ShowKeyPointCandidates();
  } else {
    mousePoint_ = point;
    ConvertViewToWorldQI(view_, &point, &PickPoint(step_));
  }
  Update();
}

HeldKeyPoint SkDimCmd::InferredElement() {
  collectorIndex_ = step_ < kMaxCollectors ? step_ : kMaxCollectors - 1;
  return InferredKeyPoint();
}

// One element may be taken twice if its key points differ: after key point 0 of a line, key point
// 1 of that line is new but key point 0 is not. An earlier element taken whole, with -1, never
// counts as a match in this test. Types other than distance and the two angles compare the element
// alone.
bool SkDimCmd::IsNewOperand(const HeldKeyPoint& operand) const {
  const auto sameAs = [&](int index) {
    return operand.element.Get() == elements_[index].Get() && keyPoints_[index] != -1 &&
           operand.keyPoint == keyPoints_[index];
  };
  if (type_ == kDimDistanceBetween) return !sameAs(0);
  if (type_ == kDimAngleBetween || type_ == kDimThreeElementAngle) return !sameAs(0) && !sameAs(1);
  return operand.element.Get() != elements_[0].Get();
}

HRESULT SkDimCmd::ShowKeyPointCandidates() {
  const int step = step_ < kMaxCollectors ? step_ : kMaxCollectors - 1;
  relationCodes_[step] = TypeCode();
  std::vector<IUnknown*> shown;
  HeldKeyPoint operand;
  if (step_ < kMaxCollectors && relationCodes_[step] == kKeyPointRelationship) {
    // The key point's element replaces the whole element highlighted by the pick selector. An
    // operand already taken is not shown, and an empty list is passed on too.
    pickSelector_.ClearHighlight();
    operand = InferredElement();
    if (operand.element && IsNewOperand(operand) && ClassifyElement(operand.element.Get(), nullptr)) {
      shown.push_back(operand.element.Get());
    }
  }
  return ShowCandidates(shown);
}

void SkDimCmd::OnLButtonDown(UINT flags, POINT point) {
  if (listShown_ != 0) return;
  // The click's own point is where the step's element or placement is.
  if (step_ < kMaxCollectors) {
    collectorIndex_ = step_;
    helper_.EraseIndicators();
  }
  // Stored before either branch, since AdvanceStep starts the placement from the last element's
  // point.
  ConvertViewToWorldQI(view_, &point, &PickPoint(step_));
  if (step_ < kMaxCollectors) {
    ConstraintTarget::OnLButtonDown(flags, point);
    return;
  }
  pick_.Reset();
  ProcessPick();
}

void SkDimCmd::TakeElement(int index, IUnknown* element, LONG keyPoint) {
  elements_[index] = ElementIdentity(element);
  keyPoints_[index] = keyPoint;
}

HRESULT SkDimCmd::ProcessPick() {
  ClearHover();
  const int step = step_;
  HeldKeyPoint operand;
  if (step < kMaxCollectors) {
    relationCodes_[step] = TypeCode();
    if (relationCodes_[step] == kKeyPointRelationship) operand = InferredElement();
  }
  const bool atKeyPoint = relationCodes_[step < kMaxCollectors ? step : 0] == kKeyPointRelationship;
  IUnknown* candidate = pick_.Get();
  if (step == 0) {
    IUnknown* taken = nullptr;
    LONG keyPoint = -1;
    if (atKeyPoint) {
      if (operand.element && ClassifyElement(operand.element.Get(), &firstClass_)) {
        taken = operand.element.Get();
        keyPoint = operand.keyPoint;
      }
    } else if (candidate != nullptr && ClassifyElement(candidate, &firstClass_)) {
      taken = candidate;
    }
    if (taken != nullptr) {
      TakeElement(0, taken, keyPoint);
      if (IsTwoElementFamily()) selectionList_.AddElement(taken, 1);
      located_[0] = 1;
      if (type_ == kDimAngleBetween) firstIsLine_ = IsLine(taken) ? 1 : 0;
    }
    AdvanceStep();
  } else if (step == 1 || step == 2) {
    IUnknown* taken = nullptr;
    LONG keyPoint = -1;
    // A third element comes in only with axis 2 and a first element that is no whole line: either
    // not a line, or picked at a key point. The second pick then settles it, turning the type when
    // it too is at a key point or not a line.
    const bool threeElementsAllowed =
        type_ == kDimAngleBetween && settings_.axis == 2 && (firstIsLine_ == 0 || keyPoints_[0] != -1);
    if (atKeyPoint) {
      if (step == 1 && threeElementsAllowed) type_ = kDimThreeElementAngle;
      if (operand.element && IsNewOperand(operand)) {
        taken = operand.element.Get();
        keyPoint = operand.keyPoint;
      }
    } else if (candidate != nullptr && ClassifyElement(candidate, nullptr)) {
      if (step == 1 && threeElementsAllowed && !IsLine(candidate)) type_ = kDimThreeElementAngle;
      // The third element cannot be a whole line, as in AcceptCandidate.
      if (step == 1 || !IsLine(candidate)) taken = candidate;
    }
    if (taken != nullptr) {
      TakeElement(step, taken, keyPoint);
      // While a third element is due, the second joins the selection list; otherwise the elements
      // are complete and the list is emptied.
      if (step == 1 && type_ == kDimThreeElementAngle) {
        selectionList_.AddElement(taken, 1);
      } else {
        selectionList_.RemoveAllElements(1);
      }
      located_[step] = 1;
    }
    AdvanceStep();
  } else {
    selectionList_.RemoveAllElements(1);
    located_[step] = 1;
  }
  Refresh();
  const HRESULT result = Update();
  // candidate is a plain pointer held alive by pick_, so the pick is let go last.
  pick_.Reset();
  return result;
}

void SkDimCmd::AdvanceStep() {
  // Does nothing once placement has begun, so running the steps again does not throw the pointer's
  // position back to the start. The placement point begins at the last element's point.
  const auto startPlacement = [this](const Point2d& from) {
    if (step_ == kPlacementStep) return;
    if (IZInferenceEngine* engine = helper_.engine(); engine != nullptr) engine->Reset();
    step_ = kPlacementStep;
    PickPoint(kPlacementStep) = from;
  };
  if (IsTwoElementFamily()) {
    // After the first element the step is 1. After the second, an angle between two goes to
    // placement from point 1, while a three-element angle goes to step 2 and then to placement
    // from point 2.
    if (located_[1] != 0) {
      if (type_ == kDimThreeElementAngle && located_[2] == 0) {
        step_ = 2;
      } else {
        startPlacement(PickPoint(located_[2] != 0 ? 2 : 1));
      }
    } else if (located_[0] != 0) {
      step_ = 1;
      pickSelector_.SetAcceptableInterface(&IZKeyPoint::iid);
    } else {
      step_ = 0;
    }
  } else if (located_[kPlacementStep] != 0) {
    // Must come before the last branch, or a command at the jog step would be sent back to
    // placement.
    step_ = kJogStep;
  } else if (located_[0] == 0) {
    step_ = 0;
  } else if (step_ != kPlacementStep) {
    startPlacement(PickPoint(0));
    // Reached once per dimension, because startPlacement has just changed step_. The first
    // element's class decides which modes are enabled.
    if (type_ == kDimSmart) {
      EnableModesFor(firstClass_);
      UpdateRibbon();
    }
  }
  if (step_ < kMaxCollectors) collectorIndex_ = step_;
  ShowStepPrompt();
}

HRESULT SkDimCmd::ShowStepPrompt() {
  int index = 1;
  if (IsTwoElementFamily()) {
    index = step_ == 0 ? 4 : (step_ < kPlacementStep ? 5 : 1);
  } else if (step_ == 0) {
    index = type_ == kDimLengthMode || type_ == kDimAngleMode ? 0 : 2;
  } else if (step_ == kPlacementStep && jog_ != 0) {
    index = 3;
  } else if (step_ == kJogStep) {
    index = 8;
  }
  // Every pointer move runs the steps; the prompt is given again only at a new step.
  const int shown = step_ * kPromptCount + index;
  if (shown == shownPrompt_) return S_OK;
  shownPrompt_ = shown;
  return ShowPrompt(prompts_[index]);
}

HRESULT SkDimCmd::ResetSteps() {
  if (IZInferenceEngine* engine = helper_.engine(); engine != nullptr) {
    engine->Reset();
    LONG endPoints = 0;
    if (IsTwoElementFamily() && SUCCEEDED(relationPrefs_.GetInferFlag(kEndPointKind, &endPoints)) && endPoints != 0) {
      engine->EnableRelationClass(RelationKindOf(kEndPointKind)->classId);
    }
  }
  if (type_ <= kDimDiameterMode) {
    type_ = kDimSmart;
    subType_ = kDimSubLength;
    currentPrecision_ = static_cast<int>(style_.Number(style_.LinearPrecisionField()));
  }
  // Must be undone before SetPickFilter runs below: that tests for the angle between two, so the
  // three-element type would keep dimensions out of the next first pick.
  if (type_ == kDimThreeElementAngle) type_ = kDimAngleBetween;
  for (int i = 0; i < 3; ++i) {
    elements_[i].Reset();
    keyPoints_[i] = -1;
  }
  firstIsLine_ = 0;
  firstClass_ = DimElementClass::kNone;
  for (int i = 0; i < kStepCount; ++i) {
    located_[i] = 0;
    relationCodes_[i] = ConstraintCollector::kNoRelationship;
  }
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  hoverPending_ = 0;
  helper_.Reset();
  step_ = 0;
  // With the marks cleared this stays at step 0 and gives its prompt, so it must follow the
  // clearing.
  AdvanceStep();
  // Set at every start over: a chained pick may have replaced it.
  SetPickFilter();
  UpdateRibbon();
  // The mode buttons stay off until AdvanceStep knows the first element's class.
  for (int id : {kLengthButton, kAngleButton, kRadiusButton, kDiameterButton}) EnableButton(id, false, false);
  return S_OK;
}

HRESULT SkDimCmd::StartOver() {
  DropDimension();
  ResetSteps();
  return Update();
}

void SkDimCmd::OnKeyDown(UINT key, UINT, UINT flags) {
  // Auto-repeat is ignored, so a held key updates once.
  if ((flags & (kPreviousStateBit >> 16)) != 0) return;
  if (key == VK_SHIFT) {
    modifiers_ |= kShiftBit;
  } else if (key == VK_CONTROL) {
    modifiers_ |= kControlBit;
  } else {
    return;
  }
  Update();
}

void SkDimCmd::OnKeyUp(UINT key, UINT, UINT) {
  if (key != VK_SHIFT && key != VK_CONTROL) return;
  // Releasing either key clears both bits.
  modifiers_ = 0;
  Update();
}

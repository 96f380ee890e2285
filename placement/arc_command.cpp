// The arc command's life: its modes and ribbon, the prompt of each phase,
// finishing an arc with its relationships and dimensions, and dropping an
// unfinished one.
#include "placement/arc_command.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "placement/continuation_marks.h"
#include "placement/file_relationship.h"
#include "platform/win32/window.h"

// Runs the arc command from its start argument to the finished arc. Initialize picks the mode, and
// ShowStepPrompt derives the current step and phase from the points accepted so far. The phase
// then selects the prompt and, on finishing, which end of the arc each point's relationships
// belong to. FinishElement commits these while the element still exists and passes the result to
// EndFinishedArc.
IMPLEMENT_DYNCREATE(SkArcCmd, ArcPlacement)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkArcCmd, RUNTIME_CLASS(SkArcCmd)};

constexpr int kDefaultCompanionId = 1197;
constexpr int kKeyPointStart = 1;
constexpr int kKeyPointEnd = 2;

}  // namespace

SkArcCmd::SkArcCmd() { InitDefaults(); }

// keyPoints_ is a plain pointer that nothing else lets go when the command dies in the middle of a
// move.
SkArcCmd::~SkArcCmd() { UnbindKeyPointSource(); }

HRESULT SkArcCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  // Set before InitializeArc, and only when no ribbon was given, so that the control id of a given
  // one is not overwritten.
  if (!ribbonGiven_) fields_[kCompanionKind] = ValueField{1, kDefaultCompanionId};
  const HRESULT result = InitializeArc(document, view, argument, catalogue::CLSID_SkArcCmd);
  if (FAILED(result)) return result;
  // The match is exact and case-sensitive; a null or different argument ends in E_FAIL. The mode
  // must be known before Restart, which disables the sweep controls in tangent mode.
  if (argument != nullptr && std::strcmp(argument, "3PT") == 0) {
    mode_ = kModeThreePoints;
  } else if (argument != nullptr && std::strcmp(argument, "TANGENT") == 0) {
    mode_ = kModeTangent;
  } else {
    return E_FAIL;
  }
  Restart();
  ShowStepPrompt();
  return S_OK;
}

HRESULT SkArcCmd::Activate(LONG flags) {
  if (commandRibbon_ != nullptr && fields_[kSweepKind].present) {
    if (mode_ == kModeTangent) {
      EnableSweepControls(FALSE);
    } else {
      ShowSweepControls(SW_HIDE);
    }
  }
  return SkPlace::Activate(flags);
}

void SkArcCmd::ShowSweepControls(int command) {
  for (const int kind : {kSweepKind, kCompanionKind}) {
    // The ribbon is not tested here, so the caller must have one, as Activate makes sure.
    // EnableSweepControls tests for itself because Restart calls it with or without a ribbon.
    if (fields_[kind].present) ShowWindow(GetDlgItem(commandRibbon_->GetSafeHwnd(), fields_[kind].controlId), command);
  }
}

void SkArcCmd::EnableSweepControls(BOOL on) {
  if (commandRibbon_ == nullptr) return;
  for (const int kind : {kSweepKind, kCompanionKind}) {
    if (fields_[kind].present) EnableWindow(GetDlgItem(commandRibbon_->GetSafeHwnd(), fields_[kind].controlId), on);
  }
}

HRESULT SkArcCmd::Restart() {
  SkPlace::Restart();
  phase_ = kPhaseStart;
  assist_.Reset();
  fixRelation_ = startFixRelation_ = throughRelation_ = 0;
  reoriented_ = nearEnd_ = 0;
  ResetArc();
  if (mode_ == kModeTangent) EnableSweepControls(FALSE);
  return S_OK;
}

HRESULT SkArcCmd::ShowStepPrompt() {
  // The step follows from the accepted points alone, in the order start, end, through point. With
  // the start accepted, the end open, no assist engaged and a radius locked, the step is 1 and the
  // phase 14.
  if (!accepted_[0]) {
    stepIndex_ = 0;
    phase_ = kPhaseStart;
  } else if (accepted_[1]) {
    stepIndex_ = 2;
    // A turned arc keeps its phase until a radius is locked; the mark is then cleared and the
    // phase becomes 15. If neither branch applies, phase_ also stays as it was.
    if (reoriented_) {
      if (radiusLocked_) {
        reoriented_ = 0;
        phase_ = kPhaseThroughOfRadius;
      }
    } else if (ThreePointKind()) {
      phase_ = radiusLocked_ ? kPhaseThroughOfRadius : kArcThroughBetween;
    }
  } else {
    stepIndex_ = 1;
    if (AssistEngaged()) {
      phase_ = kPhaseTangentEnd;
    } else {
      phase_ = radiusLocked_ ? kPhaseEndOfRadius : kPhaseEnd;
    }
  }
  return ShowPhasePrompt();
}

HRESULT SkArcCmd::ShowPhasePrompt() {
  if (!defaultPrompts_ && !promptsGiven_) return S_OK;
  if (strokeUnderWay_) return ShowPrompt(prompts_[4]);
  switch (phase_) {
    case kPhaseStart:
    case kArcBeforeStart:
      return ShowPrompt(prompts_[0]);
    case kArcThroughBetween:
    case kPhaseThroughOfRadius:
      return ShowPrompt(prompts_[1]);
    default:
      return ShowPrompt(prompts_[2]);
  }
}

// Each data point's relationships go to the key point its point became.
HRESULT SkArcCmd::CommitCollectors() {
  // With the assist engaged the collectors commit without a key point of the arc being named.
  if (AssistEngaged()) {
    for (SkConstraintCollector& collector : collectors_) {
      const HRESULT result = collector.Commit(view_, 0);
      if (FAILED(result)) return result;
    }
    return S_OK;
  }
  // The slots follow the order of the clicks: start, end, through point. A third point lying
  // before the start has itself become the arc's start, so {1, 2, 0} turns into {0, 2, 1}: the
  // first point's relationships are cleared and the third's go to key point 1. Beyond the end it
  // becomes {1, 0, 2}.
  int keyPoints[3] = {kKeyPointStart, kKeyPointEnd, 0};
  if (phase_ == kArcBeforeStart) keyPoints[0] = 0, keyPoints[2] = kKeyPointStart;
  if (phase_ == kArcBeyondEnd) keyPoints[1] = 0, keyPoints[2] = kKeyPointEnd;
  for (int i = 0; i < 3; ++i) {
    const HRESULT result = keyPoints[i] != 0 ? collectors_[i].CommitWithOperand(view_, element(), keyPoints[i], 0)
                                             : collectors_[i].Clear();
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// A relationship the host refuses does not undo the arc: it stays placed,
// the command starts the next one, and the refusal is answered.
HRESULT SkArcCmd::FinishElement() {
  UnbindKeyPointSource();
  HRESULT result = S_OK;
  if (attach_) {
    result = SetOwnerToDocument(element());
    // The fixes are taken off before the collected relationships are committed, so that they do
    // not stay on the placed arc beside them.
    helper_.RemoveRelation(&fixRelation_);
    helper_.RemoveRelation(&startFixRelation_);
    // A stroke's arc has its relationships from the stroke already.
    if (SUCCEEDED(result) && !fromStroke_) result = CommitCollectors();
    // The relationship to the element the arc leaves comes from the assist, not from the
    // collectors, and has to be filed in the view's document as a separate step.
    if (SUCCEEDED(result) && AssistEngaged()) {
      host::ComPtr<IUnknown> continuation;
      result = assist_.CreateRelationship(view_, &helper_, continuation.Out());
      if (SUCCEEDED(result)) result = FileRelationshipInViewDocument(view_, continuation.Get());
    }
    // Each step runs only while result is still a success, so the first refusal skips the rest and
    // is the one handed to EndFinishedArc.
    if (SUCCEEDED(result) && autoDimension_) result = DimensionKeyedValues();
  }
  return EndFinishedArc(result);
}

HRESULT SkArcCmd::ReleaseTemporaryElement() {
  // The key point source is let go before the base class drops the element whose points the
  // command was moving.
  UnbindKeyPointSource();
  return ArcPlacement::ReleaseTemporaryElement();
}

HRESULT SkArcCmd::ResetDisplay() {
  // This only forgets the ids and takes nothing out of the engine; FinishElement uses
  // RemoveRelation for that.
  fixRelation_ = startFixRelation_ = throughRelation_ = 0;
  return ResetArcDisplay();
}

// The arc, and marks at its start: across the way it leaves an element, or
// circles at both ends.
HRESULT SkArcCmd::DrawConstructionGraphics() {
  DisplayGeometry records[4];
  char types[4];
  int colourKinds[4] = {0, 0, 0, 0};
  int weightKinds[4] = {1, 0, 0, 0};
  COLORREF colours[4] = {highlightColor_, handleColor_, handleColor_, handleColor_};
  int count = 0;
  if (element() != nullptr) {
    records[count].arc = arc_;
    // Slots fill in order and count is the next free one. Without an arc, the marks are drawn only
    // in step 1, while the end is being chosen.
    types[count++] = kCurveKindArc;
  } else if (stepIndex_ != 1) {
    ClearConstructionGraphics();
    return S_OK;
  }
  const bool across = AssistEngaged();
  // Slot 0 is preset with weight 1 for the arc. When there is no arc, count is 0 and the start
  // marker would inherit that weight; with an arc this writes slot 1, which is 0 already.
  weightKinds[count] = 0;
  count = AppendMarkerCircle(points_[0], intentZone_, records, types, count);
  if (across) {
    count = AppendLeavingLines(assist_, points_[0], intentZone_, records, types, count);
  } else if (element() != nullptr) {
    Point2d end{};
    GetArc2dEndPoints(&arc_, nullptr, &end);
    count = AppendMarkerCircle(end, intentZone_, records, types, count);
  } else if (!radiusLocked_ && !sweepLocked_ && given_[1] &&
             CreateLine2dFromPoints(&records[count].line, points_[0], points_[1]) == kCurveOk) {
    // Reached only while no arc exists and neither radius nor sweep is locked: a plain line from
    // start to end stands in. If the line cannot be made, count does not advance and the slot is
    // not drawn.
    colourKinds[count] = 1;
    types[count++] = kCurveKindLine;
  }
  return construction_.SetGeometries(view_, 1, records, types, count, colourKinds, weightKinds, colours);
}
